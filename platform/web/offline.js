// The site as an app a player installs: its manifest (the game's name, icons and colours)
// and its service worker (sw.js), which keeps the fights played for playing them again
// without a network. Only for a served site: a page opened from a file plays as it is,
// without either, as browsers give such pages neither.
(function() {
  if (location.protocol === 'file:') return;
  var manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.json';
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;
  // The worker's script always from the server, so that a new build's replaces the last.
  // Each visit asks the server at once whether the site has a new build.
  var registered = navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
  registered.then(function(registration) { return registration.update(); }).catch(function() {
    // Without its worker the site still plays, online; offline it keeps what it had.
  });
  // A game page's files once it has started, kept by the worker for the next visit.
  window.battleKeepOffline = function(files) {
    registered.then(function() { return navigator.serviceWorker.ready; }).then(function(registration) {
      // A worker of a new build, installed and waiting, keeps them for its build.
      (registration.waiting || registration.active).postMessage({ keep: files.map(function(file) { return new URL(file, location.href).href; }) });
    }).catch(function() {});
  };
})();
