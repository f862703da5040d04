// The output panel: standard output and standard error in order, standard
// error's pieces in span.stderr.
const output = document.getElementById("output");

export function clearOutput() {
  output.textContent = "";
}

// `text` from `stream`, 1 standard output, 2 standard error.
export function showOutput(stream, text) {
  const last = output.lastChild;
  if (stream === 2) {
    if (last && last.nodeName === "SPAN") last.append(text);
    else {
      const piece = document.createElement("span");
      piece.className = "stderr";
      piece.textContent = text;
      output.append(piece);
    }
  } else if (last && last.nodeType === Node.TEXT_NODE) last.appendData(text);
  else output.append(text);
  output.scrollTop = output.scrollHeight;
}
