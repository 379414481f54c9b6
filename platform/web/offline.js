// The site as an app a player installs: its manifest (the game's name, icons and colours)
// and its service worker (sw.js), which keeps the fights played for playing them again
// without a network. Only for a served site: a page opened from a file plays as it is,
// without either, as browsers give such pages neither. Loaded deferred, so that the page
// is read without waiting for it; the worker is registered once the page has loaded or,
// on a game's page, once its first frame is on the screen (window.battleKeepOffline), so
// that installing it (the files it keeps) takes nothing from the game's start.
(function() {
  if (location.protocol === 'file:') return;
  var manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.json';
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;
  var registered = null;
  function register() {
    if (registered) return registered;
    // The worker's script always from the server, so that a new build's replaces the last.
    // Each visit asks the server at once whether the site has a new build.
    registered = navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    registered.then(function(registration) { return registration.update(); }).catch(function() {
      // Without its worker the site still plays, online; offline it keeps what it had.
    });
    return registered;
  }
  // A game page's files once it has started, kept by the worker for the next visit.
  window.battleKeepOffline = function(files) {
    register().then(function() { return navigator.serviceWorker.ready; }).then(function(registration) {
      // A worker of a new build, installed and waiting, keeps them for its build.
      (registration.waiting || registration.active).postMessage({ keep: files.map(function(file) { return new URL(file, location.href).href; }) });
    }).catch(function() {});
  };
  window.battleRegisterOffline = register;
  // A game's page says so (battleOfflineLater) before this runs, and calls either function
  // itself; what it asked for before this ran is done now.
  var later = window.battleOfflineLater;
  if (later && later.files) window.battleKeepOffline(later.files);
  else if (later && later.register) register();
  else if (!later) {
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register);
  }
})();
