// Code formatter: lays script or JSON text out with line breaks and tab indents (mode 0, in
// style 0, 1 or other), or packs it onto one line without comments (mode 1).
//
// The code is cut into tokens, runs of characters outside the delimiter set and single
// delimiters, and the tokens are written left to right. The output is collected as pieces and
// joined in groups of a few thousand, level by level: this engine's join, like its +, copies
// the text built so far at every step, so one long join (or a concatenation per piece) would
// cost time in the square of the output's length.
var CLASS_FORMAT = {
	// A run of characters outside the delimiter set, or one delimiter. The delimiters are
	// \u3000 space , . ? ! ; : \ / < > ( ) { } [ ] " ' CR LF tab = + - | * % @ # $ ^ &; the run's
	// class is written as their complement, which this engine's expressions match far faster
	// than a negated list.
	TOKENS: /[_-z0-9A-Z~-\u2fff\u3001-\uffff\x00-\x08\x0b\x0c\x0e-\x1f]+|[^_-z0-9A-Z~-\u2fff\u3001-\uffff\x00-\x08\x0b\x0c\x0e-\x1f]/g,

	// What each single delimiter is to the layout; any other token is a word (WORD).
	WORD: 0, BLANK: 1, BREAK: 2, QUOTE: 3, SLASH: 4, OPEN: 5, CLOSE: 6, SEMICOLON: 7,
	PAREN_OPEN: 8, PAREN_CLOSE: 9, OTHER: 10,

	// Words written with a space after them ("in" has one before it too).
	SPACED: { "function": "function ", "var": "var ", "new": "new ", "return": "return ",
		"else": "else ", "delete": "delete ", "in": " in ", "case": "case " },

	// Packing puts ";" after a "}" so that two statements never run together once the line
	// breaks are gone. Before these it would break the code (an object or function inside an
	// expression, if/else, try/catch, do/while), so none is put there.
	NO_SEMICOLON_BEFORE: { ";": 1, ",": 1, ")": 1, "]": 1, "}": 1, ":": 1, ".": 1,
		"else": 1, "catch": 1, "finally": 1, "while": 1 },

	GROUP: 4000,

	// The most characters an output may have. Built, it is held about twice in the engine (its
	// groups and the joined whole), at up to three bytes a character, and the host converts it
	// out at up to five bytes per byte under the same 512 MB ceiling; past this an output would
	// pass that ceiling, so the formatter stops as soon as it has written more and gives nothing.
	// Laying out braces writes an indent per line, so a short text can ask for far more (10,000
	// "{" ask for some 50 million tabs).
	LIMIT: 32 * 1024 * 1024
};

CLASS_FORMAT.KIND = (function () {
	var F = CLASS_FORMAT, kind = {};
	var others = ",.?!:\\<>[]=+-|*%@#$^&";
	for (var i = 0; i < others.length; i++) kind[others.charAt(i)] = F.OTHER;
	kind[" "] = kind["\t"] = kind["\u3000"] = F.BLANK;
	kind["\r"] = kind["\n"] = F.BREAK;
	kind["\""] = kind["'"] = F.QUOTE;
	kind["/"] = F.SLASH;
	kind["{"] = F.OPEN;
	kind["}"] = F.CLOSE;
	kind[";"] = F.SEMICOLON;
	kind["("] = F.PAREN_OPEN;
	kind[")"] = F.PAREN_CLOSE;
	return kind;
})();

CLASS_FORMAT.kindOf = function (t) {
	return t.length > 1 ? 0 : (CLASS_FORMAT.KIND[t] || 0);
};

// The index of the next token after i that is not a blank, or n when there is none.
CLASS_FORMAT.nextSolid = function (tokens, i, n) {
	for (i++; i < n && CLASS_FORMAT.kindOf(tokens[i]) == CLASS_FORMAT.BLANK; i++) {}
	return i;
};

// The index of the next token after i that packing writes (past blanks, line breaks and
// comments), or n when there is none.
CLASS_FORMAT.nextWritten = function (tokens, i, n) {
	var F = CLASS_FORMAT;
	for (i++; i < n; i++) {
		var k = F.kindOf(tokens[i]);
		if (k == F.BLANK || k == F.BREAK) continue;
		if (k == F.SLASH && i + 1 < n && tokens[i + 1] == "*") {
			for (i += 2; i < n && !(tokens[i] == "*" && i + 1 < n && tokens[i + 1] == "/"); i++) {}
			i++;
			continue;
		}
		if (k == F.SLASH && i + 1 < n && tokens[i + 1] == "/") {
			for (i += 2; i < n && F.kindOf(tokens[i]) != F.BREAK; i++) {}
			i--;
			continue;
		}
		return i;
	}
	return n;
};

CLASS_FORMAT.format = function (code, pack, style) {
	var F = CLASS_FORMAT, KIND = F.KIND, GROUP = F.GROUP, LIMIT = F.LIMIT;
	var tokens = code.match(F.TOKENS) || [];
	var n = tokens.length;

	// parts[0..np) are the newest pieces; levels[k] holds joined groups, the higher the older.
	// size counts the characters written so far, pieces not yet joined included.
	var parts = [], np = 0, levels = [], size = 0;
	var flush = function () {
		if (size > LIMIT) throw new RangeError("the formatted text would pass " + LIMIT + " characters");
		var text = parts.join("");
		parts = [];
		np = 0;
		for (var k = 0; ; k++) {
			if (k == levels.length) levels.push([]);
			levels[k].push(text);
			if (levels[k].length < GROUP) return;
			text = levels[k].join("");
			levels[k] = [];
		}
	};

	// One run of tabs as long as the deepest indent so far; an indent is its first `depth` tabs
	// (the engine keeps one copy of each text, so equal indents are one string).
	var tabs = "\t", depth = 0;
	var indent = function () {
		while (tabs.length < depth) tabs += tabs;
		return tabs.substring(0, depth);
	};

	var quote = "";       // the quote of the open string, "" outside strings
	var comment = "";     // "/*" or "//" inside a comment
	var forPending = false, forDepth = 0;
	var lastWord = false, gap = false, lastEndsInSpace = false;

	for (var i = 0; i < n; i++) {
		var t = tokens[i];

		if (quote !== "") {
			if (t !== "\r") {
				parts[np++] = t;
				size += t.length;
				if (t === "\\") {
					// The escaped token is written as it is, so an escaped quote stays inside.
					if (i + 1 < n) {
						var c = tokens[i + 1].charCodeAt(0);
						if (c >= 32 && c <= 127) {
							parts[np++] = tokens[++i];
							size += tokens[i].length;
						}
					}
				} else if (t === quote) {
					quote = "";
				}
				if (np >= GROUP || size > LIMIT) flush();
				continue;
			}
			quote = "";  // a line break ends any open string, and is written as one
		}

		if (comment !== "") {
			if (comment === "/*") {
				if (t === "*" && i + 1 < n && tokens[i + 1] === "/") {
					if (!pack) {
						parts[np++] = "*/";
						size += 2;
					}
					i++;
					comment = "";
				} else if (!pack) {
					parts[np++] = t;
					size += t.length;
				}
				if (np >= GROUP || size > LIMIT) flush();
				continue;
			}
			if (t !== "\r" && t !== "\n") {
				if (!pack) {
					parts[np++] = t;
					size += t.length;
				}
				if (np >= GROUP || size > LIMIT) flush();
				continue;
			}
			comment = "";
		}

		var kind = t.length > 1 ? 0 : (KIND[t] || 0);
		var piece = t;
		switch (kind) {
		case 1:  // BLANK: dropped
			gap = true;
			continue;
		case 2:  // BREAK: CR LF, CR or LF, each followed by the indent; nothing when packing
			if (t === "\r" && i + 1 < n && tokens[i + 1] === "\n") {
				t = "\r\n";
				i++;
			}
			if (!pack) {
				parts[np++] = t;
				parts[np++] = indent();
				size += t.length + depth;
				if (np >= GROUP || size > LIMIT) flush();
				lastWord = false;
				lastEndsInSpace = false;
			}
			gap = true;
			continue;
		case 3:  // QUOTE
			quote = t;
			break;
		case 4:  // SLASH: perhaps a comment
			if (i + 1 < n && (tokens[i + 1] === "*" || tokens[i + 1] === "/")) {
				comment = "/" + tokens[++i];
				if (pack) {
					gap = true;
					continue;
				}
				piece = comment;
			}
			break;
		case 5:  // OPEN
			if (pack || (style != 0 && style != 1)) {
				depth++;
			} else if (style == 0) {
				depth++;
				piece = "{\r\n" + indent();
			} else {
				piece = "\r\n" + indent();
				depth++;
				piece += "{\r\n" + indent();
			}
			break;
		case 6:  // CLOSE
			if (depth > 0) depth--;
			if (pack) {
				var next = F.nextWritten(tokens, i, n);
				if (next < n && !F.NO_SEMICOLON_BEFORE.hasOwnProperty(tokens[next])) piece = "};";
			} else {
				piece = "\r\n" + indent() + "}";
			}
			break;
		case 7:  // SEMICOLON
			if (!pack && forDepth == 0) {
				var after = F.nextSolid(tokens, i, n);
				piece = after < n && F.kindOf(tokens[after]) == F.BREAK ? ";" + indent() : ";\r\n" + indent();
			}
			break;
		case 8:  // PAREN_OPEN
			if (forPending) {
				forPending = false;
				forDepth = 1;
			} else if (forDepth > 0) {
				forDepth++;
			}
			break;
		case 9:  // PAREN_CLOSE
			if (forDepth > 0) forDepth--;
			break;
		case 0:  // WORD
			if (t === "for") {
				forPending = true;
			} else if (F.SPACED.hasOwnProperty(t)) {
				piece = F.SPACED[t];
			}
			// Dropping the blank between two words would make them one ("typeof x").
			if (gap && lastWord && !lastEndsInSpace && piece.charAt(0) !== " ") {
				parts[np++] = " ";
				size++;
			}
			break;
		}
		parts[np++] = piece;
		size += piece.length;
		if (np >= GROUP || size > LIMIT) flush();
		lastWord = kind === 0;
		lastEndsInSpace = piece.charAt(piece.length - 1) === " ";
		gap = false;
	}

	var texts = [];
	for (var k = levels.length - 1; k >= 0; k--) texts.push(levels[k].join(""));
	texts.push(parts.join(""));
	return texts.join("");
};

// The entry point: type 1 packs; any other type lays out in the style given by value.
function go(code, type, value) {
	return CLASS_FORMAT.format(String(code), Number(type) == 1, Number(value));
}
