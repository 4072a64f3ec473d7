// The page's side of the game: stored files, the page's settings, new tabs, the back
// gesture, and the hook tests and tools drive it through. (SDL's audio resumes the browser's
// sound on the first tap or key itself.)
(function () {
  var config = window.lumafieldConfig || {};

  // The writable directory lives on IndexedDB: loaded before main runs, copied back after
  // every settings write and when the page goes away. One copy runs at a time; a request
  // meanwhile runs once the current one is done, so the newest files always get stored.
  var persisting = false;
  var persistAgain = false;
  Module.lumafieldPersist = function () {
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('lumafield: storing the saved files failed', error);
      else window.lumafield.stored++;
      persisting = false;
      if (persistAgain) {
        persistAgain = false;
        Module.lumafieldPersist();
      }
    });
  };

  // As soon as the script has run, while the code is still arriving: the saved files load
  // meanwhile rather than after it.
  Module.preInit = function () {
    FS.mkdir('/persistent');
    FS.mount(IDBFS, {}, '/persistent');
    addRunDependency('lumafield-storage');
    FS.syncfs(true, function (error) {
      if (error) console.error('lumafield: loading the saved files failed', error);
      removeRunDependency('lumafield-storage');
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.writeFile('/host-config.json', JSON.stringify(config.host || {}));
    if (config.promoBase) FS.writeFile('/promo-base', config.promoBase);
  });
  window.addEventListener('pagehide', function () { Module.lumafieldPersist(); });
  document.addEventListener('visibilitychange', function () {
    var hidden = document.visibilityState === 'hidden';
    if (hidden) Module.lumafieldPersist();
    if (window.lumafield.started) Module._lumafield_visible(hidden ? 0 : 1);
  });

  // The back gesture: one page of history of our own, put back each time it is used.
  Module.lumafieldStarted = function () {
    history.pushState({ lumafield: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ lumafield: true }, '');
      Module._lumafield_back();
    });
    if (Module.lumafieldReady) Module.lumafieldReady();
    // The first frame on screen, in milliseconds since the page began to load.
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { window.lumafield.firstFrameMs = performance.now(); });
    });
  };

  // Privacy text, agreement and other apps open in a new tab. The game has asked a grown-up
  // its sum just before, and that answer's tap lets the page open a tab.
  Module.lumafieldOpen = function (what, storePage) {
    var url = what === 'app' ? storePage
      : what === 'privacy' ? config.privacyUrl || 'privacy.txt' : config.agreementUrl || 'agreement.txt';
    window.open(url, '_blank', 'noopener');
  };

  // A package of assets (host/web/CMakeLists.txt): NAME.json lists where each file lies in
  // NAME.data. Resolves once every file is in place; `progress(done, total)` follows the bytes.
  function fetchPackage(name, progress) {
    function ok(response) {
      if (!response.ok) throw new Error(name + ' answered ' + response.status);
      return response;
    }
    return fetch(name + '.json').then(ok).then(function (r) { return r.json(); }).then(function (list) {
      return fetch(name + '.data').then(ok).then(function (response) {
        return readAll(response, list.remote_package_size, progress);
      }).then(function (bytes) {
        list.files.forEach(function (file) {
          FS.mkdirTree(file.filename.slice(0, file.filename.lastIndexOf('/')));
          FS.writeFile(file.filename, bytes.subarray(file.start, file.end), { canOwn: true });
        });
      });
    });
  }

  function readAll(response, total, progress) {
    var reader = response.body.getReader(), bytes = new Uint8Array(total), done = 0;
    function next() {
      return reader.read().then(function (part) {
        if (part.done) {
          if (done !== total) throw new Error('a package came ' + done + ' bytes long, not ' + total);
          return bytes;
        }
        if (done + part.value.length > total) throw new Error('a package came longer than ' + total + ' bytes');
        bytes.set(part.value, done);
        done += part.value.length;
        if (progress) progress(done, total);
        return next();
      });
    }
    return next();
  }

  // The rest of the assets, asked for by the game as it starts: it plays its first scene on
  // the page's own data meanwhile, and goes on once they are in. A failed fetch is tried
  // again after a while (a train going through a tunnel). Then the 2x pictures, if the screen
  // draws them, and the service worker, which keeps every file for the visits to come.
  var RETRY_MS = 3000;
  Module.lumafieldFetchRest = function () {
    function attempt() {
      fetchPackage('lumafield-rest', Module.lumafieldProgress).then(function () {
        window.lumafield.complete = true;
        window.lumafield.completeMs = performance.now();
        Module._lumafield_files_complete();
        if (Module.lumafieldComplete) Module.lumafieldComplete();
        fetchSharpPictures();
        window.addEventListener('resize', function () { setTimeout(fetchSharpPictures, 500); });
      }, function (error) {
        console.error('lumafield: the rest of the assets did not come; trying again', error);
        setTimeout(attempt, RETRY_MS);
      });
    }
    attempt();
  };

  var sharp = 'no';
  function fetchSharpPictures() {
    if (sharp !== 'no' || !Module._lumafield_sharp_pictures()) return;
    sharp = 'loading';
    fetchPackage('lumafield-2x').then(function () { sharp = 'loaded'; }, function (error) {
      console.error('lumafield: no 2x pictures this time', error);
      sharp = 'no';
    });
  }

  // Another language's voices, asked for by the game when it first wishes for that
  // language: its package's files go under /assets/lang/<code>, and the game plays them from
  // the next line on. Once per code; a code without a package stays English.
  var languages = {};
  Module.lumafieldLoadLanguage = function (code) {
    if (!/^[a-z]{2,3}$/.test(code) || languages[code]) return;
    languages[code] = 'loading';
    fetchPackage('lumafield-lang-' + code).then(function () { languages[code] = 'loaded'; }, function () {
      languages[code] = 'missing';
    });
  };

  // The hook for tests and tools: the control protocol, the back gesture and the autoplay.
  window.lumafield = {
    control: function (line) {
      return JSON.parse(Module.ccall('lumafield_control', 'string', ['string'], [line]));
    },
    back: function () { Module._lumafield_back(); },
    autoplay: function () { return Module._lumafield_autoplay() === 1; },
    autoplaying: function () { return Module._lumafield_autoplaying() === 1; },
    readFile: function (path) { return FS.readFile(path); },
    languages: languages,
    sharpPictures: function () { return sharp; },
    started: false,
    complete: false,  // every asset of the page's language is in
    stored: 0,  // copies of the saved files into IndexedDB so far
  };
})();
