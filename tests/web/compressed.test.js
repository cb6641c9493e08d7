// The site as a server sends it: every page, script, style sheet and module of
// the built site is also there compressed (gzip, and brotli where the build
// had it), each the same bytes once decoded, and scripts/serve.py sends the
// compressed form, with its Content-Encoding, to a browser that asks for it,
// as does the benchmark's server.
//   QUORVANE_SITE=build-web/site node --test compressed.test.js
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { extname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { serveSite } from "../support/web/serve.js";

const site = process.env.QUORVANE_SITE;
const serveScript = fileURLToPath(new URL("../../scripts/serve.py", import.meta.url));
// What a browser takes compressed: the text files and the modules.
const COMPRESSIBLE = new Set([".html", ".js", ".css", ".wasm", ".json"]);
const DECODE = { gzip: gunzipSync, br: brotliDecompressSync };
const SUFFIX = { gzip: ".gz", br: ".br" };

const files = () => readdirSync(site).filter((name) => COMPRESSIBLE.has(extname(name)));
// The build compresses with brotli only where its command is installed.
const encodings = () => (files().some((name) => existsSync(join(site, `${name}.br`))) ? ["br", "gzip"] : ["gzip"]);

test("each file of the site is beside itself compressed, the same bytes once decoded", () => {
  assert.ok(site, "set QUORVANE_SITE");
  assert.ok(files().includes("index.html") && files().includes("quorvane.html"));
  for (const name of files())
    for (const encoding of encodings()) {
      const packed = join(site, name + SUFFIX[encoding]);
      assert.ok(existsSync(packed), `${name} has no ${SUFFIX[encoding]} beside it`);
      assert.ok(DECODE[encoding](readFileSync(packed)).equals(readFileSync(join(site, name))), `${packed} is not ${name}`);
    }
});

// Each server that sends the site compressed: scripts/serve.py, and the
// benchmark's (tests/support/web/serve.js with `compressed`), whose served
// figures are measured both plain and compressed.
const SERVERS = [
  [
    "scripts/serve.py",
    async () => {
      const server = spawn("python3", [serveScript, site, "18600"], { stdio: ["ignore", "pipe", "inherit"] });
      const line = await new Promise((resolve, reject) => {
        server.stdout.once("data", (data) => resolve(String(data)));
        server.once("exit", (status) => reject(new Error(`serve.py ended with ${status}`)));
      });
      return { url: line.match(/http:\/\/127\.0\.0\.1:\d+\//)[0], close: () => server.kill() };
    },
  ],
  ["the benchmark's server", () => serveSite(site, { compressed: true })],
];

for (const [name, start] of SERVERS)
  test(`${name} sends each file in the encoding the browser asks for`, async () => {
    const server = await start();
    try {
      for (const file of ["index.html", "explorer.js", "quorvane-explorer.wasm", "quorvane.html"])
        // As a browser asks (the smaller brotli first where it is there), and for each alone.
        for (const [asked, expected] of [["gzip, deflate, br", encodings()[0]], ...encodings().map((e) => [e, e]), ["identity", "identity"]]) {
          const response = await fetch(server.url + file, { headers: { "Accept-Encoding": asked } });
          assert.equal(response.status, 200);
          const sent = response.headers.get("content-encoding") ?? "identity";
          assert.equal(sent, expected, `${file} asked with ${asked} came as ${sent}`);
          assert.equal(response.headers.get("vary"), "Accept-Encoding");
          assert.ok(/^(text|application)\//.test(response.headers.get("content-type")), file);
          // fetch() decodes what it asked for itself; what matters is that it is the file.
          assert.ok(Buffer.from(await response.arrayBuffer()).equals(readFileSync(join(site, file))), `${file} as ${asked}`);
        }
    } finally {
      server.close();
    }
  });
