// A static file server for the built site on 127.0.0.1 at a free port: every
// file in the site's folder (the build puts it together), and a 404 for
// anything else, since the page needs nothing but its own files.
import { createServer } from "node:http";
import { readFile, readdir } from "node:fs/promises";
import { join, extname } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
};

export async function serveSite(dir) {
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
    response.writeHead(200, { "Content-Type": TYPES[extname(path)] ?? TYPES[".html"] }).end(body);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, files: [...files.keys()], close: () => server.close() };
}
