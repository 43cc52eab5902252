// Run before the get__count line and json2.js. json2.js defines JSON.parse and JSON.stringify
// only where the engine has none, and this engine has its own (ES5). With the engine's JSON put
// aside in a global of its own for the moment, json2.js finds a fresh object to define them on.
JSON__engine = JSON; JSON = {};
