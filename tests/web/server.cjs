// A static file server for the browser build, on 127.0.0.1 only, with the content types
// the browser needs (application/wasm for streaming compilation).
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".png": "image/png", ".jpg": "image/jpeg", ".xml": "application/xml", ".txt": "text/plain; charset=utf-8",
};

function serve(root) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, "http://127.0.0.1");
    if (address.pathname === "/echo") {
      const chunks = [];
      request.on("data", (chunk) => chunks.push(chunk));
      request.on("end", () => {
        const body = Buffer.concat(chunks);
        response.writeHead(200, { "Content-Type": "application/json" });
        response.end(JSON.stringify({ length: body.length, last: body.length ? body[body.length - 1] : -1,
          check: request.headers["x-check"] || "", type: request.headers["content-type"] || "",
          text: body.toString("latin1") }));
      });
      return;
    }
    if (address.pathname === "/slow") {
      const timer = setTimeout(() => response.writeHead(200, { "Content-Type": "text/plain" }).end("late"), 2000);
      response.on("close", () => clearTimeout(timer));
      return;
    }
    let file = path.normalize(path.join(base, decodeURIComponent(address.pathname)));
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-store" });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serve };
