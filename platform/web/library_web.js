// The page's half of the web backend: what the C++ side cannot do from WebAssembly.
mergeInto(LibraryManager.library, {
  // Sleeps until the browser's next animation frame (or, with 0, its next turn of events),
  // so the frame just drawn is shown and the page's events are delivered meanwhile. The
  // game's process lives on while it sleeps; when its main() finally returns, its status
  // ends the process as a return from main() does on the desktop.
  battle_wait_for_frame__deps: ['$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  battle_wait_for_frame: function(animationFrame) {
    Asyncify.handleSleep(function(wakeUp) {
      runtimeKeepalivePush();
      var wake = function() {
        runtimeKeepalivePop();
        if (!Asyncify.asyncPromiseHandlers) {
          Asyncify.whenDone().then(function(status) {
            try {
              // Emscripten's runtime names its exit function exit in older releases and
              // exitJS in later ones; whichever this build's runtime has ends the process.
              (typeof exitJS === 'function' ? exitJS : exit)(status);
            } catch (e) {
              if (!(e instanceof ExitStatus)) throw e;
            }
          });
        }
        wakeUp();
      };
      if (animationFrame) {
        requestAnimationFrame(wake);
      } else {
        var channel = new MessageChannel();
        channel.port1.onmessage = wake;
        channel.port2.postMessage(0);
      }
    });
  },

  // Date.now(): the clock a test driver can fix (Playwright's clock.setFixedTime).
  battle_now_ms: function() {
    return Date.now();
  },

  // The page's part in keeping frames (platform/web/gl/WebFrameCalls.h): a frame whose GL
  // calls are the last drawn frame's own is not drawn, and the canvas keeps that picture.
  // Module.battleFrames counts them for the page's tests and benchmarks (drawn, kept, the
  // last frames' fates oldest first, 1 drawn and 0 kept); setting its `redraw` has the next
  // frame drawn whatever it holds.
  battle_frame_must_draw: function() {
    var frames = Module['battleFrames'];
    if (!frames || !frames.redraw) return 0;
    frames.redraw = false;
    return 1;
  },
  battle_frame_done: function(drawn, framesDrawn, framesKept) {
    var frames = Module['battleFrames'] || (Module['battleFrames'] = { redraw: false, recent: [] });
    frames.drawn = framesDrawn;
    frames.kept = framesKept;
    frames.recent.push(drawn);
    if (frames.recent.length > 256) frames.recent.shift();
  },

  // The box's caption and text are also written on the page (Module.showMessage, the
  // page's own), where they stay once the dialog is answered.
  battle_message_box: function(text, caption, question) {
    if (Module['showMessage']) Module['showMessage'](UTF8ToString(caption), UTF8ToString(text));
    var message = UTF8ToString(caption) + '\n\n' + UTF8ToString(text);
    if (question) return confirm(message) ? 1 : 0;
    alert(message);
    return 1;
  },

  // What the game wrote on the canvas in the frame just shown, one run a line ("x y rrggbb
  // text", x and y its window pixel counted from the lower left of a canvas `height` tall),
  // for the page's text of the screen (Module.showText, the page's own).
  battle_show_text: function(runs, height) {
    if (Module['showText']) Module['showText'](UTF8ToString(runs), height);
  },

  // The window's title; the page (Module.setTitle, its own) names its fight before it.
  battle_set_title: function(title) {
    if (Module['setTitle']) Module['setTitle'](UTF8ToString(title));
    else document.title = UTF8ToString(title);
  },
});
