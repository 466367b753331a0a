// The page's side of FetchHttpClient: the browser's fetch, held to the limits libcurl keeps on a
// desktop. The answer is read as it streams in and dropped once it passes the cap, so a server
// that answers without end costs a megabyte, not the page. A redirect fails the exchange: it would
// carry the application id and the key to wherever the server points. No cookie or other
// credential goes along. Two timers end an exchange: one until the answer's headers are in, one
// for the whole of it. Every end is reported through voxtrench_http_ended, never before
// voxtrench_http_send has returned.
mergeInto(LibraryManager.library, {
  // The exchanges under way, by id, each with the way to abandon it.
  $voxtrenchExchanges: "=new Map()",
  $voxtrenchExchangeCount: "=0",

  voxtrench_http_send__deps: ["$voxtrenchExchanges", "$voxtrenchExchangeCount"],
  voxtrench_http_send: function (client, methodPointer, urlPointer, headersPointer, body, bodySize,
                                 connectMs, totalMs, maxBytes) {
    var id = ++voxtrenchExchangeCount;
    var method = UTF8ToString(methodPointer);
    var url = UTF8ToString(urlPointer);
    var headerLines = UTF8ToString(headersPointer);
    var sent = bodySize > 0 && method !== "GET" && method !== "HEAD" ? HEAPU8.slice(body, body + bodySize) : undefined;
    var controller = new AbortController();
    var failure = null;
    // An answer past the cap would be as large again: asking once more cannot help.
    var final = false;
    var retryAfter = 0;
    var stop = function (reason) {
      if (failure === null) failure = reason;
      controller.abort();
    };
    var connectTimer = setTimeout(function () { stop("no answer within " + connectMs + " ms"); }, connectMs);
    var totalTimer = setTimeout(function () { stop("the answer took longer than " + totalMs + " ms"); }, totalMs);
    voxtrenchExchanges.set(id, function () {
      clearTimeout(connectTimer);
      clearTimeout(totalTimer);
      controller.abort();
    });

    var end = function (status, chunks, size) {
      clearTimeout(connectTimer);
      clearTimeout(totalTimer);
      // Abandoned by the game: nobody is left to tell.
      if (!voxtrenchExchanges.delete(id)) return;
      var bytes = _malloc(size + 1);
      var at = bytes;
      chunks.forEach(function (chunk) {
        HEAPU8.set(chunk, at);
        at += chunk.length;
      });
      var error = failure === null ? 0 : voxtrenchText(failure);
      _voxtrench_http_ended(client, id, failure === null ? status : 0, bytes, size, error, final ? 1 : 0, retryAfter);
      _free(bytes);
      if (error) _free(error);
    };

    Promise.resolve()
      .then(function () {
        var headers = new Headers();
        headerLines.split("\n").forEach(function (line) {
          var colon = line.indexOf(":");
          if (colon < 0) return;
          var name = line.slice(0, colon).trim();
          // The browser names itself and chooses the encodings it can take.
          if (/^(user-agent|accept-encoding)$/i.test(name)) return;
          headers.append(name, line.slice(colon + 1).trim());
        });
        return fetch(url, {
          method: method,
          headers: headers,
          body: sent,
          redirect: "error",
          credentials: "omit",
          signal: controller.signal,
        });
      })
      .then(function (response) {
        clearTimeout(connectTimer);
        // Readable only where the server exposes it to the page; then it counts as on a desktop.
        var seconds = Number(response.headers.get("Retry-After"));
        if (Number.isFinite(seconds) && seconds > 0) retryAfter = seconds;
        var chunks = [];
        var size = 0;
        if (!response.body) return end(response.status, chunks, size);
        var reader = response.body.getReader();
        var next = function () {
          return reader.read().then(function (part) {
            if (part.done) return end(response.status, chunks, size);
            size += part.value.length;
            if (size > maxBytes) {
              final = true;
              stop("the answer is larger than " + maxBytes + " bytes");
              return end(0, [], 0);
            }
            chunks.push(part.value);
            return next();
          });
        };
        return next();
      })
      .catch(function (error) {
        // The browser does not say why a fetch failed: a refusal, an unknown host, a redirect
        // and a server that does not allow this page's origin all look the same.
        if (failure === null) failure = "no usable answer from the server (" + error + ")";
        end(0, [], 0);
      });
    return id;
  },

  voxtrench_http_abandon__deps: ["$voxtrenchExchanges"],
  voxtrench_http_abandon: function (id) {
    var abandon = voxtrenchExchanges.get(id);
    if (!abandon) return;
    voxtrenchExchanges.delete(id);
    abandon();
  },
});
