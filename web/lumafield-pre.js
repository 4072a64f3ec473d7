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

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/persistent');
    FS.mount(IDBFS, {}, '/persistent');
    FS.writeFile('/host-config.json', JSON.stringify(config.host || {}));
    if (config.promoBase) FS.writeFile('/promo-base', config.promoBase);
    addRunDependency('lumafield-storage');
    FS.syncfs(true, function (error) {
      if (error) console.error('lumafield: loading the saved files failed', error);
      removeRunDependency('lumafield-storage');
    });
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

  // Another language's voices, asked for by the game when it first wishes for that
  // language: its package's script adds the files under /assets/lang/<code>, and the game
  // plays them from the next line on. Once per code; a code without a package stays English.
  var languages = {};
  Module.lumafieldLoadLanguage = function (code) {
    if (!/^[a-z]{2,3}$/.test(code) || languages[code]) return;
    languages[code] = 'loading';
    var script = document.createElement('script');
    script.src = 'lumafield-lang-' + code + '.js';
    script.onload = function () { languages[code] = 'loaded'; };
    script.onerror = function () { languages[code] = 'missing'; };
    document.body.appendChild(script);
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
    started: false,
    stored: 0,  // copies of the saved files into IndexedDB so far
  };
})();
