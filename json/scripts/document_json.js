// Run after the get__count line and json2.js, while the engine's own JSON is still put aside.
// The document's results are json2.js's, and json2.js's own parse is about twenty times slower
// here than the engine's, so both are kept and each text goes the fast way where that gives the
// same result:
//  - parse: every text the engine's parse accepts, json2.js reads to the same value (json2.js
//    checks the text's tokens and evaluates it as an object literal: same numbers, same strings,
//    the last of two equal names wins, and a member named __proto__ is an own member either way).
//    json2.js also accepts what the engine refuses: trailing commas and holes ([1,], {"a":1,},
//    [,1]), "1." for a number, raw control characters in strings, arithmetic such as 1-1. So a
//    text the engine refuses goes to json2.js, which decides. A reviver goes to json2.js at once.
//    json2.js reads a text with regular expressions and the compiler, at up to half a second per
//    Mi characters here; so a text of more than 4 Mi characters (some 35,000 accounts) that the
//    engine refuses stays refused, and the call ends well within the time-out.
//    The compiler holds at most 65,535 distinct constants (names, strings, numbers) in one
//    function, and json2.js compiles the whole text as one, so a long text of many names fails
//    there. Where json2.js fails, the text is checked as json2.js checks it and brought to the
//    form the engine reads, with the value json2.js would have made: a comma that closes an
//    array or object goes, a number's bare point goes ("1." is 1), a control character in a
//    string becomes its \u escape and a blank other than space, tab and line end becomes a
//    space. Anything else json2.js takes and the engine does not (holes, a leading zero, an
//    expression) stays refused there.
//  - stringify: the engine's own writes the text json2.js writes, the characters json2.js escapes
//    beyond what JSON must (U+007F-009F, U+00AD, U+200C-200F, U+2060-206F, U+FEFF, U+FFF0-FFFF and
//    a few more) included, since our build of the engine escapes them too (cmake/Duktape.cmake).
//    A replacer (null is none to both), an indent the engine would lay out otherwise (a number
//    that is not a whole one from 0 to 10, a string over ten characters, anything else) and a
//    value the engine cannot write (nesting past its limit) go to json2.js.
// The __proto__ accessor that every object inherits here is removed: the script dialect the
// document's paths are written in has none, so a path reaches only a value's own members
// (__proto__ included) and a name the value lacks gives nothing, as with any other missing name.
(function (global, json2, engine) {
  var json2Parse = json2.parse, json2Stringify = json2.stringify;
  var engineParse = engine.parse, engineStringify = engine.stringify;
  if (typeof json2Parse !== 'function' || typeof json2Stringify !== 'function') {
    throw new Error('json2.js defined no JSON functions');
  }
  function engineLaysOutAlike(space) {
    if (space === undefined) return true;
    if (typeof space === 'number') {
      return !(space > 0) || (space <= 10 && space === Math.floor(space));
    }
    return typeof space === 'string' && space.length <= 10;
  }
  var json2Reach = 4 * 1024 * 1024;
  // json2.js's checks, as json2.js makes them.
  var rxDangerous = /[\u0000\u00ad\u0600-\u0604\u070f\u17b4\u17b5\u200c-\u200f\u2028-\u202f\u2060-\u206f\ufeff\ufff0-\uffff]/g;
  var rxEscape = /\\(?:["\\\/bfnrt]|u[0-9a-fA-F]{4})/g;
  var rxToken = /"[^"\\\n\r]*"|true|false|null|-?\d+(?:\.\d*)?(?:[eE][+\-]?\d+)?/g;
  var rxOpen = /(?:^|:|,)(?:\s*\[)+/g;
  var rxRest = /^[\],:{}\s]*$/;
  // Over a checked text: a string (kept), a comma after an opening, a colon or a comma (kept, for
  // the engine to refuse), a closing comma (dropped), a bare point after a digit (dropped).
  var rxClosing = /("[^"\\]*(?:\\.[^"\\]*)*")|([\[{:,]\s*,)|,(\s*[\]}])|(\d)\.(?!\d)/g;
  // A control character or a blank the engine does not read as one; then each string, and each
  // such blank outside them.
  var rxOdd = /[\x01-\x08\x0e-\x1f]|[^\S \n\r]/;
  var rxOddToken = /"[^"\\]*(?:\\.[^"\\]*)*"|[^\S \t\n\r]/g;
  var rxControl = /[\x00-\x1f]/g;
  function unicodeEscape(c) {
    return '\\u' + ('0000' + c.charCodeAt(0).toString(16)).slice(-4);
  }
  function strictToken(token) {
    return token.charAt(0) === '"' ? token.replace(rxControl, unicodeEscape) : ' ';
  }
  function readStrictForm(text) {
    text = String(text);
    rxDangerous.lastIndex = 0;
    text = text.replace(rxDangerous, unicodeEscape);
    if (!rxRest.test(text.replace(rxEscape, '@').replace(rxToken, ']').replace(rxOpen, ''))) {
      return undefined;
    }
    if (rxOdd.test(text)) text = text.replace(rxOddToken, strictToken);
    return engineParse(text.replace(rxClosing, '$1$2$3$4'));
  }
  engine.parse = function parse(text, reviver) {
    if (reviver === undefined) {
      try {
        return engineParse(text);
      } catch (refused) {
        if (String(text).length > json2Reach) throw refused;
      }
      try {
        return json2Parse(text);
      } catch (failed) {
        var value;
        try {
          value = readStrictForm(text);
        } catch (alsoRefused) {
          throw failed;
        }
        if (value === undefined) throw failed;
        return value;
      }
    }
    return json2Parse(text, reviver);
  };
  engine.stringify = function stringify(value, replacer, space) {
    if (replacer != null || !engineLaysOutAlike(space)) {
      return json2Stringify(value, replacer, space);
    }
    try {
      return engineStringify(value, undefined, space);
    } catch (refused) {
      return json2Stringify(value, replacer, space);
    }
  };
  global.JSON = engine;
  delete global.JSON__engine;
  if (!delete Object.prototype.__proto__) {
    throw new Error('the inherited __proto__ cannot be removed');
  }
})(this, JSON, JSON__engine);
