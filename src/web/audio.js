// Effects and music through Web Audio. Browsers let a page make sound only after the first key
// press or click, so the sound starts then: music asked for before starts from its beginning,
// effects before are not heard. The game's timing never waits on the sound.
export class PageAudio {
  // `sources` maps each media name the game asks for to a promise of its bytes (or null when the
  // file is missing); `onMusicEnded` is told when a piece has played to its end.
  constructor(sources, onMusicEnded) {
    this.sources = sources;
    this.onMusicEnded = onMusicEnded;
    this.missing = new Set();
    for (const [name, bytes] of sources) {
      bytes.then((found) => {
        if (!found) this.missing.add(name);
      });
    }
    this.context = null;
    this.buffers = new Map();
    this.names = new Map();
    this.effect = null;
    this.devices = new Map();
    this.music = null;
    this.nextDeviceId = 1;
  }

  get started() {
    return this.context !== null;
  }

  // Called inside the first key or click handler.
  start() {
    if (this.context) return;
    this.context = new AudioContext();
    for (const [name, bytes] of this.sources) {
      bytes.then((found) => found && this.context.decodeAudioData(found.slice().buffer))
          .then((buffer) => {
            if (!buffer) return;
            this.buffers.set(name, buffer);
            this.names.set(buffer, name);
            this.startMusic();
          })
          .catch(() => this.missing.add(name));
    }
  }

  // The media name a buffer was decoded from.
  nameOf(buffer) {
    return this.names.get(buffer);
  }

  playEffect(name) {
    if (this.effect) {
      this.effect.stop();
      this.effect = null;
    }
    const buffer = this.buffers.get(name);
    if (!buffer || !this.context) return;
    const node = this.context.createBufferSource();
    node.buffer = buffer;
    node.connect(this.context.destination);
    node.onended = () => {
      if (this.effect === node) this.effect = null;
    };
    node.start();
    this.effect = node;
  }

  // A device id for the piece, 0 when it cannot be had.
  openMusic(name) {
    if (!this.sources.has(name) || this.missing.has(name)) return 0;
    const deviceId = this.nextDeviceId++;
    this.devices.set(deviceId, name);
    return deviceId;
  }

  playMusic(deviceId) {
    const name = this.devices.get(deviceId);
    if (name === undefined) return;
    this.music = {deviceId, name, node: null, begun: false};
    this.startMusic();
  }

  closeMusic(deviceId) {
    this.devices.delete(deviceId);
    if (!this.music || this.music.deviceId !== deviceId) return;
    const {node} = this.music;
    this.music = null;
    if (node) {
      // A piece cut short sends no end of its own: the game has stopped it. Stopping one that
      // has ended does nothing.
      node.onended = null;
      node.stop();
    }
  }

  // Starts the piece asked for once its sound is decoded; each play request sounds once.
  startMusic() {
    const music = this.music;
    if (!music || music.begun || !this.context) return;
    const buffer = this.buffers.get(music.name);
    if (!buffer) return;
    const node = this.context.createBufferSource();
    node.buffer = buffer;
    node.connect(this.context.destination);
    node.onended = () => {
      if (this.music === music) this.onMusicEnded();
    };
    node.start();
    music.node = node;
    music.begun = true;
  }

  close() {
    if (this.context) this.context.close();
    this.context = null;
    this.music = null;
    this.effect = null;
  }
}
