// Runs before the game's module starts: the device records in IndexedDB, the sound
// started on the first gesture, strings handed to the game's memory.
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

// Browsers keep sound suspended until the player first touches the page.
(function () {
  const events = ["pointerdown", "keydown", "touchend"];
  function resume() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (audio.state === "suspended") audio.resume();
    events.forEach(function (name) { window.removeEventListener(name, resume, true); });
  }
  events.forEach(function (name) { window.addEventListener(name, resume, true); });
})();
