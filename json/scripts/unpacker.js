// Unpacker for packed script code. Code in the common packed form is an eval call around a
// function that rebuilds the source from a word list; without the leading "eval" the same text
// is an expression whose value is that source, so evaluating it gives the source back.
// Other code is evaluated whole and its value returned.
function uncode(code) {
	code = String(code);
	if (code.substring(0, 4) == "eval") {
		code = code.substring(4);
	}
	// Indirect, so the code runs at global scope and sees nothing of this function.
	return (0, eval)(code);
}
