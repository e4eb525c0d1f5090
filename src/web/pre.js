// Runs before the game: the saves come back from the browser's storage into
// the data folder, and the font is made known to the page under the name the
// browser's SDL asks for, its path. Both hold main back until done.
Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
  addRunDependency('fenceline-saves');
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  FS.syncfs(true, function(error) {
    if (error) console.warn('Fenceline: saved games could not be read', error);
    var copy = function(from, to) {
      try { FS.mkdirTree(to); } catch (e) {}
      FS.readdir(from).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var stat = FS.stat(from + '/' + name);
        if (FS.isDir(stat.mode)) copy(from + '/' + name, to + '/' + name);
        else FS.writeFile(to + '/' + name, FS.readFile(from + '/' + name));
      });
    };
    copy('/saves', '/fenceline');
    try { FS.mkdirTree('/fenceline/customlevels'); } catch (e) {}
    removeRunDependency('fenceline-saves');
  });

  addRunDependency('fenceline-font');
  var face = new FontFace('fenceline/ArialBold.ttf', 'url(ArialBold.ttf)');
  face.load().then(function(loaded) {
    document.fonts.add(loaded);
    removeRunDependency('fenceline-font');
  }, function(error) {
    console.error('Fenceline: the font did not load', error);
    removeRunDependency('fenceline-font');
  });
}]);

// One sync of the saves at a time; one asked for meanwhile runs after it.
(function() {
  var running = false, again = false;
  Module.fencelineSync = function() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function(error) {
      running = false;
      if (error) console.error('Fenceline: could not save in the browser', error);
      Module.fencelineSaves = (Module.fencelineSaves || 0) + 1;
      if (again) { again = false; Module.fencelineSync(); }
    });
  };
})();
