// Serves a folder (build/web/dist by default) on localhost for the browser tests: plain static files
// with the types a browser needs for WebAssembly, no caching, and gzip when the browser asks (as any
// real host would send it), so what is measured is what a phone would download.
//
//   node serve.js [folder] [port]     serves until stopped (port 0 or none: any free port)
//   const { serve } = require("./serve"); const server = await serve(folder); ... server.url; await
//   server.close();
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.png': 'image/png',
};
const DEFAULT_FOLDER = path.resolve(__dirname, '../../build/web/dist');

// Compressed once per version of a file, so the time to compress is not counted as loading time.
const gzipped = new Map();  // path -> {mtimeMs, size, body}
function compressed(file, body) {
    const stat = fs.statSync(file);
    const kept = gzipped.get(file);
    if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept.body;
    const fresh = zlib.gzipSync(body, {level: 9});
    gzipped.set(file, {mtimeMs: stat.mtimeMs, size: stat.size, body: fresh});
    return fresh;
}

function serve(folder = DEFAULT_FOLDER, port = 0) {
    const root = path.resolve(folder);
    const server = http.createServer(function(request, response) {
        const url = new URL(request.url, 'http://localhost');
        const relative = decodeURIComponent(url.pathname) === '/' ? 'index.html' :
                                                                    decodeURIComponent(url.pathname).slice(1);
        const file = path.resolve(root, relative);
        if (file !== root && !file.startsWith(root + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.readFile(file, function(error, body) {
            if (error) {
                response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found: ' + relative);
                return;
            }
            const headers = {
                'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': 'no-store',
            };
            if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
                body = compressed(file, body);
                headers['Content-Encoding'] = 'gzip';
            }
            headers['Content-Length'] = body.length;
            response.writeHead(200, headers);
            response.end(request.method === 'HEAD' ? undefined : body);
        });
    });
    return new Promise(function(resolve, reject) {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', function() {
            const address = server.address();
            resolve({
                url: 'http://127.0.0.1:' + address.port + '/',
                close: function() { return new Promise(function(done) { server.close(done); }); },
            });
        });
    });
}

module.exports = {
    serve,
    DEFAULT_FOLDER
};

if (require.main === module) {
    const folder = process.argv[2] || DEFAULT_FOLDER;
    serve(folder, Number(process.argv[3] || 0))
        .then(function(server) { console.log('Serving ' + path.resolve(folder) + ' at ' + server.url); });
}
