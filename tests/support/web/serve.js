// A static file server for the built site on 127.0.0.1 at a free port: every
// file in the site's folder (the build puts it together), and a 404 for
// anything else, since the page needs nothing but its own files. With
// `compressed`, a file the build also wrote compressed (NAME.br, NAME.gz) is
// sent so to a browser that takes it, with its Content-Encoding, as
// scripts/serve.py and a static host send it.
import { createServer } from "node:http";
import { readFile, readdir } from "node:fs/promises";
import { join, extname } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
};
// The compressed forms beside a file, the smaller one first.
const ENCODINGS = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// The encodings an Accept-Encoding header takes (any quality above 0).
function accepted(header = "") {
  const taken = new Set();
  for (const item of header.split(",")) {
    const [name, ...params] = item.split(";").map((part) => part.trim());
    const quality = params.find((param) => param.startsWith("q="));
    if (quality === undefined || Number(quality.slice(2)) > 0) taken.add(name.toLowerCase());
  }
  return taken;
}

export async function serveSite(dir, { compressed = false } = {}) {
  const files = new Map();
  for (const entry of await readdir(dir, { withFileTypes: true }))
    if (entry.isFile()) files.set(`/${entry.name}`, await readFile(join(dir, entry.name)));
  files.set("/", files.get("/index.html"));

  const server = createServer((request, response) => {
    // Slashes in a row read as one, as many servers read them: //index.html
    // is index.html.
    const path = new URL(request.url.replace(/^\/+/, "/"), "http://localhost").pathname.replace(/\/+/g, "/");
    const body = files.get(path);
    if (body === undefined) {
      response.writeHead(404).end();
      return;
    }
    const type = TYPES[extname(path)] ?? TYPES[".html"];
    const name = path === "/" ? "/index.html" : path;
    const forms = compressed ? ENCODINGS.filter(([, suffix]) => files.has(name + suffix)) : [];
    const taken = accepted(request.headers["accept-encoding"]);
    const form = forms.find(([encoding]) => taken.has(encoding));
    // Caches must keep each form apart, the plain one too.
    const vary = forms.length > 0 ? { Vary: "Accept-Encoding" } : {};
    if (form) response.writeHead(200, { "Content-Type": type, "Content-Encoding": form[0], ...vary }).end(files.get(name + form[1]));
    else response.writeHead(200, { "Content-Type": type, ...vary }).end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, files: [...files.keys()], close: () => server.close() };
}
