// What the program's page and the explorer both do: read the reader's wish
// for less motion, size a canvas in the units layout keeps, and get their
// WebAssembly, inside the page or beside it.

// A reader who asks for less motion gets a held picture and Play: whether
// the reader of `window` asks so, read once by the page as it starts.
export const asksReducedMotion = (window) => window.matchMedia("(prefers-reduced-motion: reduce)").matches;

// Layout measures in 1/64 CSS px and drops what is below: rounded up to it,
// 640 x 3 / 3 CSS px stays 640 device pixels instead of 639.
export const upTo64th = (size) => Math.ceil(size * 64) / 64;
// And to the nearest: a size read back through a transform comes a float's
// rounding off what layout holds.
export const nearest64th = (size) => Math.round(size * 64) / 64;

// Base64 as bytes: the browser's own decoder where it has one, else one
// pass over atob's string (a callback per character costs a phone tens of
// milliseconds on the module).
function fromBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let k = 0; k < binary.length; ++k) bytes[k] = binary.charCodeAt(k);
  return bytes;
}

// The file `file` fetched beside the page, its response once it has come,
// tracked by the loader until the whole body has come, so that one still on
// its way is named; `read(response)` reads the body. `cannotFetch` words the
// failure from the file's name and why.
export function fetchBeside(file, read, cannotFetch = (name, why) => `${name} could not be fetched (${why})`) {
  const fetched = async () => {
    let response;
    try {
      response = await fetch(file);
    } catch (error) {
      throw new Error(cannotFetch(file, error.message));
    }
    if (!response.ok) throw new Error(cannotFetch(file, ["HTTP", response.status, response.statusText].filter(Boolean).join(" ")));
    return read(response);
  };
  return quorvaneLoading.track(file, fetched());
}

// The WebAssembly named `file`: in a single-file page it is inside, as base64,
// in the element whose id is the file's name without .wasm and with -wasm;
// otherwise it is fetched beside the page.
export async function wasmBytes(file, cannotFetch) {
  const inside = document.getElementById(`${file.replace(/\.wasm$/, "")}-wasm`);
  if (inside) return fromBase64(inside.textContent.trim());
  return fetchBeside(file, (response) => response.arrayBuffer(), cannotFetch);
}
