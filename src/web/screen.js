// The game's picture: the back buffer on a canvas of its own size, shown at the largest whole
// number of device pixels per game pixel that fits the stage, sharp and centred on black.
export class Screen {
  constructor(stage, canvas) {
    this.stage = stage;
    this.canvas = canvas;
    this.context = canvas.getContext('2d', {alpha: false});
    this.firstFrameShown = false;
    this.clientWidth = canvas.width;
    this.clientHeight = canvas.height;
  }

  // `rgba` holds the frame's pixels, or is null for blackness. Nothing shows on a client area of
  // no size.
  present(rgba, width, height, clientWidth, clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) return;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.fit();
    }
    if (rgba) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      this.context.putImageData(new ImageData(pixels, width, height), 0, 0);
      if (!this.firstFrameShown) {
        this.firstFrameShown = true;
        performance.mark('glomper-first-frame');
      }
    } else {
      this.context.fillStyle = '#000';
      this.context.fillRect(0, 0, width, height);
    }
  }

  // Scales the canvas to the stage; returns whether the client size changed.
  fit() {
    const ratio = window.devicePixelRatio || 1;
    const {width, height} = this.canvas;
    const room = this.stage.getBoundingClientRect();
    const factor = Math.max(
        1,
        Math.floor(Math.min((room.width * ratio) / width, (room.height * ratio) / height)),
    );
    this.canvas.style.width = `${(width * factor) / ratio}px`;
    this.canvas.style.height = `${(height * factor) / ratio}px`;
    const changed = this.clientWidth !== width * factor || this.clientHeight !== height * factor;
    this.clientWidth = width * factor;
    this.clientHeight = height * factor;
    return changed;
  }

  toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      this.stage.requestFullscreen().catch(() => {});
    }
  }
}
