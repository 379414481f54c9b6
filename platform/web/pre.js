// Runs before the rest of the program's script. Emscripten's GL emulation announces itself
// on standard error when it starts; those notices are not the game's, whose standard error
// the page shows as the console's errors, so they are left out there.
(function() {
  var notices = [
    'WARNING: using emscripten GL emulation. This is a collection of limited workarounds, do not expect it to work.',
    'WARNING: using emscripten GL emulation unsafe opts. If weirdness happens, try -s GL_UNSAFE_OPTS=0',
    // The same notice in the words of later releases.
    'WARNING: using emscripten GL emulation unsafe opts. If weirdness happens, try -sGL_UNSAFE_OPTS=0',
    'WARNING: using emscripten GL immediate mode emulation. This is very limited in what it supports'
  ];
  var printErr = Module['printErr'] || function(line) { console.error(line); };
  Module['printErr'] = function(line) {
    if (notices.indexOf(line) < 0) printErr(line);
  };
})();
