// Code formatter: lays script or JSON text out with line breaks and tab indents (mode 0, in
// style 0, 1 or other), or packs it onto one line without comments (mode 1).
//
// The code is cut into tokens, runs of characters outside the delimiter set and single
// delimiters, and the tokens are written left to right, each by the step for its kind; the steps
// for a quote and a slash take a whole string or comment with them. The output is collected as
// pieces and joined in groups of a few thousand, level by level: this engine's join, like its +,
// copies the text built so far at every step, so one long join (or a concatenation per piece)
// would cost time in the square of the output's length.
var CLASS_FORMAT = {
	// A run of characters outside the delimiter set, or one delimiter. The delimiters are
	// \u3000 space , . ? ! ; : \ / < > ( ) { } [ ] " ' CR LF tab = + - | * % @ # $ ^ &; the run's
	// class is written as their complement, which this engine's expressions match far faster
	// than a negated list.
	TOKENS: /[_-z0-9A-Z~-\u2fff\u3001-\uffff\x00-\x08\x0b\x0c\x0e-\x1f]+|[^_-z0-9A-Z~-\u2fff\u3001-\uffff\x00-\x08\x0b\x0c\x0e-\x1f]/g,

	// What each single delimiter is to the layout; any other token is a word (WORD).
	WORD: 0, BLANK: 1, BREAK: 2, QUOTE: 3, SLASH: 4, OPEN: 5, CLOSE: 6, SEMICOLON: 7,
	PAREN_OPEN: 8, PAREN_CLOSE: 9, OTHER: 10,

	// The type given to go that packs; any other lays out.
	PACK: 1,
	// How a layout writes "{": at the end of its line (the indent grows, and the block starts on
	// the next line), or on a line of its own at the enclosing indent. Any other style writes
	// "{" alone, the indent growing all the same.
	STYLE_BRACE_AT_END: 0,
	STYLE_BRACE_ON_OWN_LINE: 1,

	CR: "\r",
	LF: "\n",
	LINE_END: "\r\n",
	TAB: "\t",
	SPACE: " ",
	ESCAPE: "\\",
	STAR: "*",
	SLASH_CHAR: "/",
	BRACE_OPEN: "{",
	BRACE_CLOSE: "}",
	SEMICOLON_CHAR: ";",
	// Packing closes a block with this, so that two statements never run together.
	CLOSE_AND_END: "};",
	FOR: "for",

	// Inside a string, an escape takes the next token whole when its first character's code is
	// in this range, so an escaped quote stays inside.
	ESCAPED_FIRST: 32, ESCAPED_LAST: 127,

	// Words written with a space after them ("in" has one before it too).
	SPACED: { "function": "function ", "var": "var ", "new": "new ", "return": "return ",
		"else": "else ", "delete": "delete ", "in": " in ", "case": "case " },

	// Packing puts ";" after a "}" so that two statements never run together once the line
	// breaks are gone. Before these it would break the code (an object or function inside an
	// expression, if/else, try/catch, do/while), so none is put there.
	NO_SEMICOLON_BEFORE: { ";": 1, ",": 1, ")": 1, "]": 1, "}": 1, ":": 1, ".": 1,
		"else": 1, "catch": 1, "finally": 1, "while": 1 },

	// Pieces joined at a time, and groups at each level.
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
	return t.length > 1 ? CLASS_FORMAT.WORD : (CLASS_FORMAT.KIND[t] || CLASS_FORMAT.WORD);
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
		if (k == F.SLASH && i + 1 < n && tokens[i + 1] == F.STAR) {
			for (i += 2; i < n && !(tokens[i] == F.STAR && i + 1 < n && tokens[i + 1] == F.SLASH_CHAR); i++) {}
			i++;
			continue;
		}
		if (k == F.SLASH && i + 1 < n && tokens[i + 1] == F.SLASH_CHAR) {
			for (i += 2; i < n && F.kindOf(tokens[i]) != F.BREAK; i++) {}
			i--;
			continue;
		}
		return i;
	}
	return n;
};

// One run over the tokens: what the steps share. i is the token being written; a step that takes
// the tokens after it too moves i to the last one it took.
CLASS_FORMAT.Layout = function (tokens, pack, style) {
	this.tokens = tokens;
	this.n = tokens.length;
	this.i = 0;
	this.pack = pack;
	this.style = style;
	// One run of tabs as long as the deepest indent so far; an indent is its first `depth` tabs
	// (the engine keeps one copy of each text, so equal indents are one string).
	this.tabs = CLASS_FORMAT.TAB;
	this.depth = 0;
	this.forPending = false;
	this.forDepth = 0;
};

(function (Layout) {

Layout.indent = function () {
	while (this.tabs.length < this.depth) this.tabs += this.tabs;
	return this.tabs.substring(0, this.depth);
};

// The steps, one for each kind of token. Each is given the run L and the token t at L.i, and
// gives the piece that stands for it (and for any tokens after it that it takes); or AS_THEY_STAND
// when the tokens it took, from t to L.i, are written unchanged; or null for a blank: nothing is
// written, and the next word is kept apart from the last.
var AS_THEY_STAND = CLASS_FORMAT.AS_THEY_STAND = {};
var step = CLASS_FORMAT.step = {};

// A blank outside strings and comments is dropped.
step.blank = function () {
	return null;
};

// CR LF, CR or LF, followed by the indent; when packing, a blank. A line break keeps the words on
// either side of it apart.
step.lineBreak = function (L, t) {
	var F = CLASS_FORMAT, i = L.i;
	if (t === F.CR && i + 1 < L.n && L.tokens[i + 1] === F.LF) {
		t = F.LINE_END;
		L.i = i + 1;
	}
	return L.pack ? null : t + L.indent();
};

// A quote opens a string that runs to the same quote, every token in it written unchanged. An
// escape takes the next token whole when its first character's code is from ESCAPED_FIRST to
// ESCAPED_LAST, so an escaped quote stays inside. A carriage return ends any open string, and is
// left for the line break step.
step.string = function (L, quote) {
	var F = CLASS_FORMAT, tokens = L.tokens, n = L.n, i = L.i;
	var CR = F.CR, ESCAPE = F.ESCAPE, FIRST = F.ESCAPED_FIRST, LAST = F.ESCAPED_LAST;
	while (++i < n) {
		var t = tokens[i];
		if (t === CR) break;
		if (t === ESCAPE) {
			if (i + 1 < n) {
				var c = tokens[i + 1].charCodeAt(0);
				if (c >= FIRST && c <= LAST) i++;
			}
		} else if (t === quote) {
			i++;
			break;
		}
	}
	L.i = i - 1;
	return AS_THEY_STAND;
};

// "/*" to "*/" and "//" up to the line break are comments, written unchanged (a blank when
// packing); any other "/" is written as it is.
step.slash = function (L, t) {
	var F = CLASS_FORMAT, tokens = L.tokens, n = L.n, i = L.i + 1;
	var after = i < n ? tokens[i] : "";
	if (after === F.STAR) {
		var STAR = F.STAR, SLASH = F.SLASH_CHAR;
		for (i++; i < n && !(tokens[i] === STAR && i + 1 < n && tokens[i + 1] === SLASH); i++) {}
		i = i < n ? i + 2 : n;
	} else if (after === F.SLASH_CHAR) {
		var CR = F.CR, LF = F.LF;
		for (i++; i < n && tokens[i] !== CR && tokens[i] !== LF; i++) {}
	} else {
		return t;
	}
	L.i = i - 1;
	return L.pack ? null : AS_THEY_STAND;
};

step.braceOpen = function (L, t) {
	var F = CLASS_FORMAT, style = L.style, piece = t;
	if (L.pack || (style != F.STYLE_BRACE_AT_END && style != F.STYLE_BRACE_ON_OWN_LINE)) {
		L.depth++;
	} else if (style == F.STYLE_BRACE_AT_END) {
		L.depth++;
		piece = F.BRACE_OPEN + F.LINE_END + L.indent();
	} else {
		piece = F.LINE_END + L.indent();
		L.depth++;
		piece += F.BRACE_OPEN + F.LINE_END + L.indent();
	}
	return piece;
};

// "}" on a line of its own at the shrunk indent; when packing, "};" unless what comes next would
// break with it.
step.braceClose = function (L, t) {
	var F = CLASS_FORMAT;
	if (L.depth > 0) L.depth--;
	if (!L.pack) return F.LINE_END + L.indent() + F.BRACE_CLOSE;
	var next = F.nextWritten(L.tokens, L.i, L.n);
	return next < L.n && !F.NO_SEMICOLON_BEFORE.hasOwnProperty(L.tokens[next]) ? F.CLOSE_AND_END : t;
};

// ";" outside a for statement's parentheses ends its line (where no line break follows it
// already) and is followed by the indent; when packing, and inside them, ";" alone.
step.semicolon = function (L, t) {
	var F = CLASS_FORMAT;
	if (L.pack || L.forDepth != 0) return t;
	var after = F.nextSolid(L.tokens, L.i, L.n);
	return after < L.n && F.kindOf(L.tokens[after]) == F.BREAK
		? F.SEMICOLON_CHAR + L.indent() : F.SEMICOLON_CHAR + F.LINE_END + L.indent();
};

// The parentheses after "for" are counted, so that a ";" inside them stays on its line.
step.parenOpen = function (L, t) {
	if (L.forPending) {
		L.forPending = false;
		L.forDepth = 1;
	} else if (L.forDepth > 0) {
		L.forDepth++;
	}
	return t;
};

step.parenClose = function (L, t) {
	if (L.forDepth > 0) L.forDepth--;
	return t;
};

// A word, with its space where SPACED gives one (run keeps it apart from the word before).
step.word = function (L, t) {
	var F = CLASS_FORMAT;
	if (t === F.FOR) {
		L.forPending = true;
		return t;
	}
	return F.SPACED.hasOwnProperty(t) ? F.SPACED[t] : t;
};

// The step for each kind of token, by the kind's number. Every other delimiter (OTHER) is written
// unchanged, by run itself: it is the most frequent token outside strings.
CLASS_FORMAT.STEPS = [step.word, step.blank, step.lineBreak, step.string, step.slash,
	step.braceOpen, step.braceClose, step.semicolon, step.parenOpen, step.parenClose, null];

// Writes each token by the step for its kind. Dropping the blanks between two words would make
// them one ("typeof x"), so where a blank or line break came between two words and neither piece
// has a space there, one space stands for it.
//
// The output is collected as pieces, parts[0..np) the newest; levels[k] holds joined groups, the
// higher the older. size counts the characters written so far, pieces not yet joined included.
Layout.run = function () {
	var F = CLASS_FORMAT, KIND = F.KIND, STEPS = F.STEPS, WORD = F.WORD, BREAK = F.BREAK;
	var SPACE = F.SPACE, GROUP = F.GROUP, LIMIT = F.LIMIT, tokens = this.tokens, n = this.n;
	var parts = [], np = 0, levels = [], size = 0;
	// Whether a blank or line break has come since the last token written outside strings and
	// comments, whether that token was a word, and whether its piece ended in a space.
	var gap = false, lastWord = false, lastEndsInSpace = false;
	for (var i = 0; i < n; i++) {
		var t = tokens[i], from = i;
		var kind = t.length > 1 ? WORD : (KIND[t] || WORD);
		var piece = t, write = STEPS[kind];
		if (write !== null) {
			this.i = i;
			piece = write(this, t);
			i = this.i;
		}
		if (piece === null) {
			gap = true;
			continue;
		}
		if (piece === AS_THEY_STAND) {
			for (; from <= i; from++) {
				t = tokens[from];
				parts[np++] = t;
				size += t.length;
				if (np >= GROUP || size > LIMIT) {
					F.flush(parts, levels, size);
					parts = [];
					np = 0;
				}
			}
			gap = lastWord = lastEndsInSpace = false;
			continue;
		}
		if (kind === WORD && gap && lastWord && !lastEndsInSpace && piece.charAt(0) !== SPACE) {
			parts[np++] = SPACE;
			size++;
		}
		parts[np++] = piece;
		size += piece.length;
		if (np >= GROUP || size > LIMIT) {
			F.flush(parts, levels, size);
			parts = [];
			np = 0;
		}
		gap = kind === BREAK;
		lastWord = kind === WORD;
		lastEndsInSpace = piece.charAt(piece.length - 1) === SPACE;
	}
	var texts = [];
	for (var k = levels.length - 1; k >= 0; k--) texts.push(levels[k].join(""));
	texts.push(parts.join(""));
	return texts.join("");
};

})(CLASS_FORMAT.Layout.prototype);

// Joins the newest pieces into a group, and each full level into one group of the next; stops
// the run once the output has passed the limit.
CLASS_FORMAT.flush = function (parts, levels, size) {
	var GROUP = CLASS_FORMAT.GROUP, LIMIT = CLASS_FORMAT.LIMIT;
	if (size > LIMIT) throw new RangeError("the formatted text would pass " + LIMIT + " characters");
	var text = parts.join("");
	for (var k = 0; ; k++) {
		if (k == levels.length) levels.push([]);
		levels[k].push(text);
		if (levels[k].length < GROUP) return;
		text = levels[k].join("");
		levels[k] = [];
	}
};

CLASS_FORMAT.format = function (code, pack, style) {
	return new CLASS_FORMAT.Layout(code.match(CLASS_FORMAT.TOKENS) || [], pack, style).run();
};

// The entry point: type 1 (PACK) packs; any other type lays out in the style given by value.
function go(code, type, value) {
	return CLASS_FORMAT.format(String(code), Number(type) == CLASS_FORMAT.PACK, Number(value));
}
