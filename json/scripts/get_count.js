// The first line of the set-up script, before json2.js. for-in visits what it visits (inherited
// enumerable members included), which is the count the document's GetCount reports.
function get__count(c){var n=0;for(var k in c){n++;}return n;}
