// The game's calls into the page, linked into glomper.js. Each one hands over to the host object
// that the page gives the module (Module.host, see page.js) and returns at once.
mergeInto(LibraryManager.library, {
  glomper_tick_count: function() {
    return Module.host.tickCount() >>> 0;
  },

  // `areas` points to `areaCount` areas of four 32-bit numbers (x, y, width, height); a count of
  // -1 says all of the picture may have changed.
  glomper_present: function(pixels, width, height, clientWidth, clientHeight, areas, areaCount) {
    const rgba = pixels ? HEAPU8.subarray(pixels, pixels + width * height * 4) : null;
    let changed = null;
    if (areaCount >= 0) {
      changed = [];
      for (let i = 0; i < areaCount; i += 1) {
        const at = (areas >> 2) + 4 * i;
        changed.push([HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]]);
      }
    }
    Module.host.present(rgba, width, height, clientWidth, clientHeight, changed);
  },

  glomper_open_music: function(file) {
    return Module.host.openMusic(UTF8ToString(file)) >>> 0;
  },

  glomper_play_music: function(deviceId) {
    Module.host.playMusic(deviceId >>> 0);
  },

  glomper_close_music: function(deviceId) {
    Module.host.closeMusic(deviceId >>> 0);
  },

  glomper_play_effect: function(file) {
    Module.host.playEffect(UTF8ToString(file));
  },

  glomper_effect_length: function(file) {
    return Module.host.effectLength(UTF8ToString(file)) >>> 0;
  },

  glomper_show_version_box: function(text) {
    Module.host.showVersionBox(HEAPU8.slice(text, HEAPU8.indexOf(0, text)));
  },

  glomper_show_about_box: function(heading) {
    Module.host.showAboutBox(HEAPU8.slice(heading, HEAPU8.indexOf(0, heading)));
  },

  // The page gives {bytes}, {reason} or null; both come back in memory from malloc.
  glomper_read_table__deps: ['malloc'],
  glomper_read_table: function(length, failed) {
    const found = Module.host.readTable();
    if (!found) return 0;
    const bytes = found.bytes || new TextEncoder().encode(found.reason);
    const memory = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, memory);
    HEAPU32[length >> 2] = bytes.length;
    HEAP32[failed >> 2] = found.bytes ? 0 : 1;
    return memory;
  },

  // The page gives null when it kept the table, else the reason.
  glomper_keep_table__deps: ['malloc'],
  glomper_keep_table: function(bytes, length) {
    const reason = Module.host.keepTable(HEAPU8.slice(bytes, bytes + length));
    if (reason === null) return 0;
    const text = new TextEncoder().encode(reason);
    const memory = _malloc(text.length + 1);
    HEAPU8.set(text, memory);
    HEAPU8[memory + text.length] = 0;
    return memory;
  },

  glomper_read_row_replays__deps: ['malloc'],
  glomper_read_row_replays: function(length) {
    const bytes = Module.host.readRowReplays();
    if (!bytes) return 0;
    const memory = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, memory);
    HEAPU32[length >> 2] = bytes.length;
    return memory;
  },

  glomper_keep_row_replays: function(bytes, length) {
    Module.host.keepRowReplays(HEAPU8.slice(bytes, bytes + length));
  },

  glomper_tell_problem: function(text, length) {
    Module.host.tellProblem(HEAPU8.slice(text, text + length));
  },
});
