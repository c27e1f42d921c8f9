// Effects and music through Web Audio. Browsers let a page make sound only after a user gesture,
// so the sound starts then: music asked for before starts from its beginning, effects before are
// not heard. The game's timing never waits on the sound.
//
// The graph: each effect a buffer source, one at a time, into the effects' gain; the piece
// playing a media element, decoded as it plays, into the music's gain; both into the master
// gain, which mutes. While the page is hidden the context is suspended and the piece paused.
// A file that is missing or cannot be decoded is silence, nothing else.
export class PageAudio {
  // `effectBytes(name)` is a promise of an effect's compressed bytes (null when missing);
  // `musicUrl(name)` where a piece streams from; `onMusicEnded` is told when a piece has played
  // to its end.
  constructor(
      {effectBytes, musicUrl, effectNames, musicNames, onMusicEnded, muted = false, volume = 1}) {
    this.effectBytes = effectBytes;
    this.musicUrl = musicUrl;
    this.effectNames = effectNames;
    this.musicNames = new Set(musicNames);
    this.onMusicEnded = onMusicEnded;
    this.muted = muted;
    this.volume = volume;
    this.hidden = false;
    this.context = null;
    this.master = null;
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

  // Called inside every user gesture: the first makes the context, the later ones resume it
  // until it runs (a context may start suspended, or be suspended by the system).
  gesture() {
    if (!this.context) {
      this.start();
    } else if (this.context.state === 'suspended' && !this.hidden) {
      this.context.resume().catch(() => {});
    }
  }

  start() {
    this.context = new AudioContext();
    this.master = this.context.createGain();
    this.setLoudness();
    this.master.connect(this.context.destination);
    this.effectGain = this.context.createGain();
    this.effectGain.connect(this.master);
    this.musicGain = this.context.createGain();
    this.musicGain.connect(this.master);
    if (this.context.state === 'suspended') this.context.resume().catch(() => {});
    for (const name of this.effectNames) {
      this.effectBytes(name)
          .then((bytes) => bytes && this.context?.decodeAudioData(bytes.slice().buffer))
          .then((buffer) => {
            if (!buffer) return;
            this.buffers.set(name, buffer);
            this.names.set(buffer, name);
          })
          .catch(() => {});
    }
    this.startMusic();
  }

  // The media name a buffer was decoded from.
  nameOf(buffer) {
    return this.names.get(buffer);
  }

  setMuted(muted) {
    this.muted = muted;
    this.setLoudness();
  }

  // Silent while a replay plays faster than it was played, the setting kept as it is.
  setFast(fast) {
    this.fast = fast;
    this.setLoudness();
  }

  // `volume` from 0 to 1, for music and effects alike.
  setVolume(volume) {
    this.volume = Math.min(1, Math.max(0, volume));
    this.setLoudness();
  }

  setLoudness() {
    if (this.master) this.master.gain.value = this.muted || this.fast ? 0 : this.volume;
  }

  // A hidden page is silent: the context stops and the piece waits where it was.
  setHidden(hidden) {
    this.hidden = hidden;
    if (!this.context) return;
    const element = this.music?.element;
    if (hidden) {
      element?.pause();
      this.context.suspend().catch(() => {});
    } else {
      this.context.resume().catch(() => {});
      if (element && this.music.begun && !element.ended) element.play().catch(() => {});
    }
  }

  playEffect(name) {
    if (this.effect) {
      this.effect.stop();
      this.effect = null;
    }
    const buffer = this.buffers.get(name);
    if (!buffer || !this.context || this.hidden) return;
    const node = this.context.createBufferSource();
    node.buffer = buffer;
    node.connect(this.effectGain);
    node.onended = () => {
      if (this.effect === node) this.effect = null;
    };
    node.start();
    this.effect = node;
  }

  // A device id for the piece, 0 when there is no such piece.
  openMusic(name) {
    if (!this.musicNames.has(name)) return 0;
    const deviceId = this.nextDeviceId++;
    this.devices.set(deviceId, name);
    return deviceId;
  }

  playMusic(deviceId) {
    const name = this.devices.get(deviceId);
    if (name === undefined) return;
    this.stopMusic();
    this.music = {deviceId, name, element: null, begun: false};
    this.startMusic();
  }

  closeMusic(deviceId) {
    this.devices.delete(deviceId);
    if (this.music && this.music.deviceId === deviceId) this.stopMusic();
  }

  // A piece cut short sends no end of its own: the game has stopped it.
  stopMusic() {
    const element = this.music?.element;
    this.music = null;
    if (!element) return;
    element.onended = null;
    element.onerror = null;
    element.pause();
    // Lets go of the stream and what it had decoded.
    element.removeAttribute('src');
    element.load();
  }

  // Starts the piece asked for once there is sound; each play request sounds once.
  startMusic() {
    const music = this.music;
    if (!music || music.begun || !this.context) return;
    const element = new Audio();
    element.preload = 'auto';
    element.src = this.musicUrl(music.name);
    this.context.createMediaElementSource(element).connect(this.musicGain);
    element.onended = () => {
      if (this.music === music) this.onMusicEnded();
    };
    // A piece that cannot be had is silent: the game goes on without it.
    element.onerror = () => {
      element.onended = null;
    };
    music.element = element;
    music.begun = true;
    if (!this.hidden) element.play().catch(() => {});
  }

  close() {
    this.stopMusic();
    if (this.context) this.context.close();
    this.context = null;
    this.effect = null;
  }
}
