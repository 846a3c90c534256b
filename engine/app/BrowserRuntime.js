// Runs before the game's module starts: the device records in IndexedDB, and strings
// handed to the game's memory.
function zestrelNewString(text) {
  const size = lengthBytesUTF8(text) + 1;
  const pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const folder = "/storage";
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV.ZESTREL_STORAGE_DIR = folder;
  addRunDependency("zestrel-storage");
  FS.syncfs(true, function (error) {
    if (error) console.warn("zestrel: stored records could not be read: " + error);
    removeRunDependency("zestrel-storage");
  });
});

// One copy to IndexedDB at a time; writes during one are copied by the next.
(function () {
  let running = false;
  let again = false;
  // Whether records are still on their way to IndexedDB (a page about to leave may wait).
  Module.zestrelStorageBusy = function () { return running || again; };
  Module.zestrelSyncStorage = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn("zestrel: records could not be stored: " + error);
      if (again) {
        again = false;
        Module.zestrelSyncStorage();
      }
    });
  };
})();
