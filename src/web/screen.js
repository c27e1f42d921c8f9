// The game's picture. The game draws into a picture of its own size; the page shows it on a
// canvas whose backing store is the size it takes on the screen in device pixels, so that the
// browser maps it one to one: at a whole factor every game pixel is a block of factor by factor
// device pixels, whatever the device pixel ratio.

// Below this share of the room's limiting side a whole factor leaves too much of it black, and
// the picture is scaled smoothly to fill it instead. A phone has no room to spare: there the
// picture is sharp only when that leaves at most a tenth of the room.
export const SMALLEST_SHARE = 0.7;
export const PHONE_SMALLEST_SHARE = 0.9;

// How a picture of width by height is shown in a room of roomWidth by roomHeight device pixels:
// { factor, width, height, smooth }. Sharp: width and height are the picture's times the largest
// whole factor that fits. Smooth: the largest size that fits, made by scaling up by `factor`
// without smoothing and then down once with it, so that edges stay crisp and no row or column
// is wider than another.
export function chooseScale(roomWidth, roomHeight, width, height, smallestShare = SMALLEST_SHARE) {
  const exact = Math.min(roomWidth / width, roomHeight / height);
  const whole = Math.floor(exact);
  if (whole >= 1 && whole / exact >= smallestShare) {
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

// Where a picture differs from the one before (the game's renderer tells it), that much of the
// canvas is drawn again; the rest keeps what it shows. On the attract screens a few dozen pixels
// change a tick, and drawing the whole of a large canvas for them was most of what the page cost
// at rest.
// A smoothed device pixel takes its colour from the enlarged picture within a few of its pixels
// (at most three for a cubic or mipmapped filter shrinking by less than half): drawn again this
// far beyond a change, every one the change reaches comes out as a whole drawing makes it.
const SMOOTH_REACH = 3;

// Runs `paint` on `context` clipped to each of `areas` of the picture ([x, y, width, height] in
// game pixels) scaled by scaleX and scaleY and widened by `reach` pixels; unclipped when `areas` is
// null. Inside the clip each pixel is made as by an unclipped paint.
function paintWithin(context, areas, scaleX, scaleY, reach, paint) {
  if (!areas) {
    paint();
    return;
  }
  // One rectangle a clip: a browser clips to a rectangle of whole pixels without a mask.
  for (const [x, y, width, height] of areas) {
    const left = Math.floor(x * scaleX) - reach;
    const top = Math.floor(y * scaleY) - reach;
    const right = Math.ceil((x + width) * scaleX) + reach;
    const bottom = Math.ceil((y + height) * scaleY) + reach;
    context.save();
    context.beginPath();
    context.rect(left, top, right - left, bottom - top);
    context.clip();
    paint();
    context.restore();
  }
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
  // fullscreen; `onFirstFrame()` is told when the first picture has been drawn; `smallestShare`
  // is chooseScale's.
  constructor(room, canvas, area, onFirstFrame, smallestShare = SMALLEST_SHARE) {
    this.room = room;
    this.smallestShare = smallestShare;
    this.area = area;
    this.onFirstFrame = onFirstFrame;
    this.canvas = canvas;
    this.context = canvas.getContext('2d', {alpha: false});
    this.picture = document.createElement('canvas');
    this.picture.width = canvas.width;
    this.picture.height = canvas.height;
    this.pictureContext = this.picture.getContext('2d', {alpha: false});
    this.enlarged = null;
    // Whether the canvases show the picture before, so that only its changes need drawing.
    this.showsLast = false;
    this.layout = null;
    this.firstFrameShown = false;
    this.clientWidth = canvas.width;
    this.clientHeight = canvas.height;
    this.drawWholeWhenRestored(canvas);
  }

  // A canvas whose pixels the browser dropped is drawn whole at the next picture.
  drawWholeWhenRestored(drawn) {
    drawn.addEventListener('contextrestored', () => {
      this.showsLast = false;
    });
  }

  // `rgba` holds the frame's pixels, or is null for blackness; `areas` ([x, y, width, height])
  // where it differs from the picture before, or null when all of it may. Nothing shows on a
  // client area of no size.
  present(rgba, width, height, clientWidth, clientHeight, areas) {
    if (clientWidth <= 0 || clientHeight <= 0) return;
    if (this.picture.width !== width || this.picture.height !== height) {
      this.picture.width = width;
      this.picture.height = height;
      this.showsLast = false;
      this.fit();
    }
    if (rgba) {
      const image = new ImageData(
          new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height);
      this.pictureContext.putImageData(image, 0, 0);
      const changes = this.showsLast ? areas : null;
      this.showsLast = true;
      if (!changes || changes.length > 0) this.draw(changes);
    } else {
      this.pictureContext.fillStyle = '#000';
      this.pictureContext.fillRect(0, 0, width, height);
      this.showsLast = false;
      this.draw();
    }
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
    const layout = chooseScale(roomWidth, roomHeight, width, height, this.smallestShare);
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
    let enlarged = this.enlarged;
    if (!enlarged) {
      enlarged = document.createElement('canvas');
      this.drawWholeWhenRestored(enlarged);
    }
    enlarged.width = this.picture.width * factor;
    enlarged.height = this.picture.height * factor;
    return enlarged;
  }

  // The picture onto the canvas: all of it, or where `areas` of it (in game pixels) changed.
  draw(areas = null) {
    const {context, layout, picture} = this;
    if (!layout) return;
    let source = picture;
    if (layout.smooth) {
      const {enlarged} = this;
      const {factor} = layout;
      const enlarging = enlarged.getContext('2d', {alpha: false});
      enlarging.imageSmoothingEnabled = false;
      paintWithin(
          enlarging, areas, factor, factor, 0,
          () => enlarging.drawImage(picture, 0, 0, enlarged.width, enlarged.height));
      source = enlarged;
    }
    context.imageSmoothingEnabled = layout.smooth;
    context.imageSmoothingQuality = 'high';
    const scaleX = layout.width / picture.width;
    const scaleY = layout.height / picture.height;
    paintWithin(
        context, areas, scaleX, scaleY, layout.smooth ? SMOOTH_REACH : 0,
        () => context.drawImage(source, 0, 0, layout.width, layout.height));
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
