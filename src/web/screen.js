// The game's picture. The game draws into a picture of its own size; the page shows it on a
// canvas whose backing store is the size it takes on the screen in device pixels, so that the
// browser maps it one to one: at a whole factor every game pixel is a block of factor by factor
// device pixels, whatever the device pixel ratio.

// Below this share of the room's limiting side a whole factor leaves too much of it black, and
// the picture is scaled smoothly to fill it instead.
const SMALLEST_SHARE = 0.7;

// How a picture of width by height is shown in a room of roomWidth by roomHeight device pixels:
// { factor, width, height, smooth }. Sharp: width and height are the picture's times the largest
// whole factor that fits. Smooth: the largest size that fits, made by scaling up by `factor`
// without smoothing and then down once with it, so that edges stay crisp and no row or column
// is wider than another.
export function chooseScale(roomWidth, roomHeight, width, height) {
  const exact = Math.min(roomWidth / width, roomHeight / height);
  const whole = Math.floor(exact);
  if (whole >= 1 && whole / exact >= SMALLEST_SHARE) {
    return {factor: whole, width: width * whole, height: height * whole, smooth: false};
  }
  if (!(exact > 0)) return {factor: 1, width, height, smooth: false};
  return {
    factor: whole + 1,
    width: Math.max(1, Math.floor(width * exact)),
    height: Math.max(1, Math.floor(height * exact)),
    smooth: true,
  };
}

// The smallest whole number of CSS pixels that is also a whole number of device pixels (8 at a
// ratio of 2.625), or 0 when there is none worth having.
function gridStep(ratio) {
  for (let step = 1; step <= 16; step += 1) {
    if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6) return step;
  }
  return 0;
}

// Where a picture of `size` CSS pixels starts, centred in the room from `start` over `room`
// pixels, in CSS pixels from the window's edge. Browsers place a layer on a whole CSS pixel, some
// on a whole device pixel; a start that is both keeps every row and column of the picture on its
// own device pixels. Where no such start fits, the nearest whole device pixel.
function gridPlace(start, room, size, ratio) {
  const centred = start + (room - size) / 2;
  const step = gridStep(ratio);
  if (step > 0) {
    const first = Math.ceil(start / step - 1e-9) * step;
    const last = Math.floor((start + room - size) / step + 1e-9) * step;
    if (first <= last) return Math.min(last, Math.max(first, Math.round(centred / step) * step));
  }
  return Math.round(centred * ratio) / ratio;
}

export class Screen {
  // `room` is the element the picture fills, `canvas` the one it is shown on, `area` what goes
  // fullscreen; `onFirstFrame()` is told when the first picture has been drawn.
  constructor(room, canvas, area, onFirstFrame) {
    this.room = room;
    this.area = area;
    this.onFirstFrame = onFirstFrame;
    this.canvas = canvas;
    this.context = canvas.getContext('2d', {alpha: false});
    this.picture = document.createElement('canvas');
    this.picture.width = canvas.width;
    this.picture.height = canvas.height;
    this.pictureContext = this.picture.getContext('2d', {alpha: false});
    this.enlarged = null;
    this.layout = null;
    this.firstFrameShown = false;
    this.clientWidth = canvas.width;
    this.clientHeight = canvas.height;
  }

  // `rgba` holds the frame's pixels, or is null for blackness. Nothing shows on a client area of
  // no size.
  present(rgba, width, height, clientWidth, clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) return;
    if (this.picture.width !== width || this.picture.height !== height) {
      this.picture.width = width;
      this.picture.height = height;
      this.fit();
    }
    if (rgba) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      this.pictureContext.putImageData(new ImageData(pixels, width, height), 0, 0);
    } else {
      this.pictureContext.fillStyle = '#000';
      this.pictureContext.fillRect(0, 0, width, height);
    }
    this.draw();
    if (rgba && !this.firstFrameShown) {
      this.firstFrameShown = true;
      performance.mark('glomper-first-frame');
      this.onFirstFrame();
    }
  }

  // The picture the game presented last, as ImageData.
  pictureData() {
    return this.pictureContext.getImageData(0, 0, this.picture.width, this.picture.height);
  }

  // Sizes the canvas for the room; returns whether the client size changed.
  fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = this.room.getBoundingClientRect();
    const {width, height} = this.picture;
    const roomWidth = Math.floor(room.width * ratio);
    const roomHeight = Math.floor(room.height * ratio);
    const layout = chooseScale(roomWidth, roomHeight, width, height);
    this.layout = layout;
    this.canvas.style.left = `${gridPlace(room.left, room.width, layout.width / ratio, ratio)}px`;
    this.canvas.style.top = `${gridPlace(room.top, room.height, layout.height / ratio, ratio)}px`;
    // Layout places boxes on a grid of 1/64 CSS pixel: rounded up to it, the canvas covers at
    // least its backing store's device pixels and less than one more.
    this.canvas.style.width = `${Math.ceil((layout.width / ratio) * 64) / 64}px`;
    this.canvas.style.height = `${Math.ceil((layout.height / ratio) * 64) / 64}px`;
    if (this.canvas.width !== layout.width || this.canvas.height !== layout.height) {
      this.canvas.width = layout.width;
      this.canvas.height = layout.height;
    }
    this.enlarged = layout.smooth ? this.enlargedCanvas(layout.factor) : null;
    this.canvas.style.visibility = 'visible';
    this.draw();
    const changed = this.clientWidth !== layout.width || this.clientHeight !== layout.height;
    this.clientWidth = layout.width;
    this.clientHeight = layout.height;
    return changed;
  }

  enlargedCanvas(factor) {
    const enlarged = this.enlarged ?? document.createElement('canvas');
    enlarged.width = this.picture.width * factor;
    enlarged.height = this.picture.height * factor;
    return enlarged;
  }

  // The picture onto the whole canvas.
  draw() {
    const {context, layout} = this;
    if (!layout) return;
    let source = this.picture;
    if (layout.smooth) {
      const enlarged = this.enlarged.getContext('2d', {alpha: false});
      enlarged.imageSmoothingEnabled = false;
      enlarged.drawImage(this.picture, 0, 0, this.enlarged.width, this.enlarged.height);
      source = this.enlarged;
    }
    context.imageSmoothingEnabled = layout.smooth;
    context.imageSmoothingQuality = 'high';
    context.drawImage(source, 0, 0, layout.width, layout.height);
  }

  // The whole game area goes fullscreen, the menu and the controls with the picture.
  toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      this.area.requestFullscreen().catch(() => {});
    }
  }
}
