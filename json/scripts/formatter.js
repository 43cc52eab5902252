// Code formatter: lays script or JSON text out with line breaks and tab indents (mode 0, in
// style 0, 1 or other), or packs it onto one line without comments (mode 1).
//
// The code is cut into tokens, runs of characters outside the delimiter set and single
// delimiters, and the tokens are written left to right. The output is collected as pieces and
// joined in groups of at most a few thousand, level by level: this engine's join, like its +,
// copies the text built so far at every step, so one long join (or concatenation) would cost
// time in the square of the output's length.
var CLASS_FORMAT = {
	TOKENS: /[^\u3000 ,.?!;:\\\/<>(){}\[\]"'\r\n\t=+\-|*%@#$^&]+|[\u3000 ,.?!;:\\\/<>(){}\[\]"'\r\n\t=+\-|*%@#$^&]/g,

	// Words written with a space after them ("in" has one before it too).
	SPACED: { "function": 1, "var": 1, "new": 1, "return": 1, "else": 1, "delete": 1, "in": 1, "case": 1 },

	// Packing puts ";" after a "}" so that two statements never run together once the line
	// breaks are gone. Before these it would break the code (an object or function inside an
	// expression, if/else, try/catch, do/while), so none is put there.
	NO_SEMICOLON_BEFORE: { ";": 1, ",": 1, ")": 1, "]": 1, "}": 1, ":": 1, ".": 1,
		"else": 1, "catch": 1, "finally": 1, "while": 1 },

	GROUP: 4000,

	// Pieces of output, joined level by level so that no join ever sees more than GROUP parts.
	Output: function () {
		this.levels = [[]];
	},

	isBlank: function (t) {
		return t == " " || t == "\t" || t == "\u3000";
	},

	isBreak: function (t) {
		return t == "\r" || t == "\n";
	},

	// Delimiters are single characters, so any longer token is a word.
	isWord: function (t) {
		return t.length > 1 || !CLASS_FORMAT.DELIMITERS.hasOwnProperty(t);
	},

	// The index of the next token after i that is not a blank, or n when there is none.
	nextSolid: function (tokens, i, n) {
		for (i++; i < n && CLASS_FORMAT.isBlank(tokens[i]); i++) {}
		return i;
	},

	// The index of the next token after i that packing writes (past blanks, line breaks and
	// comments), or n when there is none.
	nextWritten: function (tokens, i, n) {
		for (i++; i < n; i++) {
			var t = tokens[i];
			if (CLASS_FORMAT.isBlank(t) || CLASS_FORMAT.isBreak(t)) continue;
			if (t == "/" && i + 1 < n && tokens[i + 1] == "*") {
				for (i += 2; i < n && !(tokens[i] == "*" && i + 1 < n && tokens[i + 1] == "/"); i++) {}
				i++;
				continue;
			}
			if (t == "/" && i + 1 < n && tokens[i + 1] == "/") {
				for (i += 2; i < n && !CLASS_FORMAT.isBreak(tokens[i]); i++) {}
				i--;
				continue;
			}
			return i;
		}
		return n;
	},

	format: function (code, pack, style) {
		var tokens = code.match(CLASS_FORMAT.TOKENS) || [];
		var n = tokens.length;
		var out = new CLASS_FORMAT.Output();
		var tabs = [""];
		var depth = 0;
		var quote = "";       // the quote of the open string, "" outside strings
		var comment = "";     // "/*" or "//" inside a comment
		var forPending = false, forDepth = 0;
		var lastWord = false, gap = false, lastEndsInSpace = false;
		var indent = function () {
			while (tabs.length <= depth) tabs.push(tabs[tabs.length - 1] + "\t");
			return tabs[depth];
		};
		for (var i = 0; i < n; i++) {
			var t = tokens[i];

			if (quote != "") {
				if (t != "\r") {
					out.add(t);
					if (t == "\\") {
						// The escaped token is written as it is, so an escaped quote stays inside.
						if (i + 1 < n) {
							var c = tokens[i + 1].charCodeAt(0);
							if (c >= 32 && c <= 127) out.add(tokens[++i]);
						}
					} else if (t == quote) {
						quote = "";
					}
					continue;
				}
				quote = "";  // a line break ends any open string, and is written as one
			}

			if (comment == "/*") {
				if (t == "*" && i + 1 < n && tokens[i + 1] == "/") {
					if (!pack) out.add("*/");
					i++;
					comment = "";
				} else if (!pack) {
					out.add(t);
				}
				continue;
			}
			if (comment == "//") {
				if (!CLASS_FORMAT.isBreak(t)) {
					if (!pack) out.add(t);
					continue;
				}
				comment = "";
			}

			if (CLASS_FORMAT.isBlank(t)) {
				gap = true;
				continue;
			}

			// Line breaks: CR LF, CR or LF, each followed by the indent; nothing when packing.
			if (CLASS_FORMAT.isBreak(t)) {
				var lineEnd = t;
				if (t == "\r" && i + 1 < n && tokens[i + 1] == "\n") {
					lineEnd = "\r\n";
					i++;
				}
				if (!pack) {
					out.add(lineEnd);
					out.add(indent());
					lastWord = false;
					lastEndsInSpace = false;
				}
				gap = true;
				continue;
			}

			var piece = t;
			var word = CLASS_FORMAT.isWord(t);
			if (t == "\"" || t == "'") {
				quote = t;
			} else if (t == "/" && i + 1 < n && (tokens[i + 1] == "*" || tokens[i + 1] == "/")) {
				comment = "/" + tokens[++i];
				if (pack) {
					gap = true;
					continue;
				}
				piece = comment;
			} else if (t == "{") {
				if (pack || (style != 0 && style != 1)) {
					depth++;
					piece = "{";
				} else if (style == 0) {
					depth++;
					piece = "{\r\n" + indent();
				} else {
					piece = "\r\n" + indent();
					depth++;
					piece += "{\r\n" + indent();
				}
			} else if (t == "}") {
				if (depth > 0) depth--;
				if (pack) {
					var next = CLASS_FORMAT.nextWritten(tokens, i, n);
					piece = next < n && !CLASS_FORMAT.NO_SEMICOLON_BEFORE.hasOwnProperty(tokens[next]) ? "};" : "}";
				} else {
					piece = "\r\n" + indent() + "}";
				}
			} else if (t == ";") {
				if (pack || forDepth > 0) {
					piece = ";";
				} else {
					var after = CLASS_FORMAT.nextSolid(tokens, i, n);
					piece = after < n && CLASS_FORMAT.isBreak(tokens[after]) ? ";" + indent() : ";\r\n" + indent();
				}
			} else if (t == "(") {
				if (forPending) {
					forPending = false;
					forDepth = 1;
				} else if (forDepth > 0) {
					forDepth++;
				}
			} else if (t == ")") {
				if (forDepth > 0) forDepth--;
			} else if (word) {
				if (t == "for") {
					forPending = true;
				} else if (CLASS_FORMAT.SPACED.hasOwnProperty(t)) {
					piece = t == "in" ? " in " : t + " ";
				}
				// Dropping the blank between two words would make them one ("typeof x").
				if (gap && lastWord && !lastEndsInSpace && piece.charAt(0) != " ") out.add(" ");
			}
			out.add(piece);
			lastWord = word;
			lastEndsInSpace = piece.charAt(piece.length - 1) == " ";
			gap = false;
		}
		return out.text();
	}
};

CLASS_FORMAT.DELIMITERS = (function () {
	var set = {}, all = "\u3000 ,.?!;:\\/<>(){}[]\"'\r\n\t=+-|*%@#$^&";
	for (var i = 0; i < all.length; i++) set[all.charAt(i)] = 1;
	return set;
})();

CLASS_FORMAT.Output.prototype.add = function (piece) {
	var level = this.levels[0];
	level.push(piece);
	for (var k = 0; level.length >= CLASS_FORMAT.GROUP; k++) {
		if (k + 1 == this.levels.length) this.levels.push([]);
		this.levels[k + 1].push(level.join(""));
		this.levels[k] = [];
		level = this.levels[k + 1];
	}
};

CLASS_FORMAT.Output.prototype.text = function () {
	// The higher a level, the earlier its text.
	var parts = [];
	for (var k = this.levels.length - 1; k >= 0; k--) parts.push(this.levels[k].join(""));
	return parts.join("");
};

// The entry point: type 1 packs; any other type lays out in the style given by value.
function go(code, type, value) {
	return CLASS_FORMAT.format(String(code), Number(type) == 1, Number(value));
}
