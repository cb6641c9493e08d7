// The link a printed page carries, so that a reader opens the page at the
// state printed: its QR code, a square of whole modules with its quiet zone
// (the style sheet gives the code's size on paper), and the address in
// letters beside it, for a reader without a camera. An address too long
// for a code is printed alone.
import { QUIET, qrMatrix, qrPath, qrViewBox } from "./qr.js";

const SVG = "http://www.w3.org/2000/svg";

// The address's text with a chance to break the line before each "&" and
// after each "/" and "?" (a <wbr>, so that its text stays the address).
const breakable = (link, document) =>
  link.split(/(?<=[/?])|(?=&)/).flatMap((piece, i) => (i === 0 ? [piece] : [document.createElement("wbr"), piece]));

// The code and the address in `container` (made there the first time, in
// its own document).
export function showLink(container, link) {
  const document = container.ownerDocument;
  if (!container.firstChild) {
    const code = document.createElementNS(SVG, "svg");
    code.setAttribute("class", "link-code");
    // The address beside it says the same in letters.
    code.setAttribute("aria-hidden", "true");
    // Edges on whole device pixels, never smoothed across a module.
    code.setAttribute("shape-rendering", "crispEdges");
    code.append(document.createElementNS(SVG, "path"));
    const address = document.createElement("p");
    address.className = "link-address";
    container.append(code, address);
  }
  const [code, address] = container.children;
  address.replaceChildren(...breakable(link, document));
  let matrix;
  try {
    matrix = qrMatrix(link);
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    code.style.display = "none";
    return;
  }
  code.style.display = "";
  code.setAttribute("viewBox", qrViewBox(matrix));
  // The code's share of the whole square, for the style sheet to size the code itself.
  code.style.setProperty("--with-quiet-zone", String((matrix.size + 2 * QUIET) / matrix.size));
  code.firstChild.setAttribute("d", qrPath(matrix));
}
