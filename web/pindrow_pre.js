// Runs inside pindrow.js before the program starts: the data folder in IndexedDB, and the
// persistence the program asks for after every completed save.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('pindrow-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('pindrow: the saved data could not be read: ' + err);
    removeRunDependency('pindrow-data');
  });
});

// Called by the program after it has replaced a file whole (see SyncFolder): the in-memory
// files go to IndexedDB in one transaction, so a reload keeps either the old or the new state,
// never a part. Requests that arrive during a copy are folded into one more copy after it.
(function () {
  var busy = false;
  var again = false;
  function persist() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('pindrow: saving to IndexedDB failed: ' + err);
      Module['pindrowPersisted'] = (Module['pindrowPersisted'] || 0) + (err ? 0 : 1);
      if (again) { again = false; persist(); }
    });
  }
  Module['pindrowPersist'] = persist;
})();
