"""Binary PPM pictures: reading, writing, cropping, scaling and comparing them, and the sums of
their 20 by 20 tiles, as the driver computes them for the pictures it watches."""

import zlib

TILE = 20


class Image:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # RGB bytes, row by row

    def row(self, y):
        return self.pixels[3 * self.width * y : 3 * self.width * (y + 1)]

    def crop(self, x, y, width, height):
        rows = (self.row(y + dy)[3 * x : 3 * (x + width)] for dy in range(height))
        return Image(width, height, b"".join(rows))

    def scaled(self, factor):
        """Each pixel repeated factor times across and down."""
        rows = []
        for y in range(self.height):
            row = self.row(y)
            wide = b"".join(row[i : i + 3] * factor for i in range(0, len(row), 3))
            rows.extend([wide] * factor)
        return Image(self.width * factor, self.height * factor, b"".join(rows))

    def pasted(self, other, x, y):
        """This picture with another one put over it at (x, y)."""
        rows = [bytearray(self.row(py)) for py in range(self.height)]
        for dy in range(other.height):
            rows[y + dy][3 * x : 3 * (x + other.width)] = other.row(dy)
        return Image(self.width, self.height, b"".join(rows))

    def is_black(self):
        return not any(self.pixels)


def black(width, height):
    return Image(width, height, bytes(3 * width * height))


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not a binary 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    if len(pixels) != 3 * width * height:
        raise ValueError(f"{path}: {len(pixels)} bytes of pixels for {width} by {height}")
    return Image(width, height, pixels)


def write_ppm(image, path):
    with open(path, "wb") as file:
        file.write(b"P6\n%d %d\n255\n" % (image.width, image.height) + image.pixels)
    return path


def equal_fraction(a, b):
    """The share of pixels that two pictures of one size have alike."""
    assert (a.width, a.height) == (b.width, b.height)
    count = a.width * a.height
    same = sum(a.pixels[i : i + 3] == b.pixels[i : i + 3] for i in range(0, 3 * count, 3))
    return same / count


def differing_pixels(a, b):
    """The (x, y) positions at which two pictures of one size differ."""
    assert (a.width, a.height) == (b.width, b.height)
    return [(i // 3 % a.width, i // 3 // a.width) for i in range(0, len(a.pixels), 3)
            if a.pixels[i : i + 3] != b.pixels[i : i + 3]]


def darkest(images):
    """Each pixel at its darkest across several pictures of one size. The stars, white dots drawn
    under everything else and moved on every tick, are gone from pictures of different ticks."""
    return Image(images[0].width, images[0].height,
                 bytes(map(min, *(image.pixels for image in images))))


def tile_at(image, x, y):
    """The pixels of the 20 by 20 square whose top-left corner is (x, y)."""
    return image.crop(x, y, TILE, TILE).pixels


def tile_sum(image, x, y):
    """The CRC-32 of a tile's pixels, as the driver sums the tiles of the pictures it watches."""
    return zlib.crc32(tile_at(image, x, y))


class Tiles:
    """The tile sums of a picture, by the top-left corner of each whole tile."""

    def __init__(self, columns, rows, sums):
        assert len(sums) == columns * rows
        self.columns = columns
        self.rows = rows
        self.sums = sums

    @classmethod
    def of(cls, image):
        columns, rows = image.width // TILE, image.height // TILE
        return cls(columns, rows, [tile_sum(image, TILE * column, TILE * row)
                                   for row in range(rows) for column in range(columns)])

    def at(self, x, y):
        assert x % TILE == 0 and y % TILE == 0, f"({x}, {y}) is not the corner of a tile"
        return self.sums[y // TILE * self.columns + x // TILE]

    def playfield(self):
        """The sums of the 20 by 20 cells of the maze, without the status strip."""
        return self.sums[: 20 * self.columns]


def differing_tiles(a, b, cells):
    """Those of the (column, row) cells in which two pictures differ."""
    return [(column, row) for column, row in cells
            if tile_at(a, TILE * column, TILE * row) != tile_at(b, TILE * column, TILE * row)]


def grid(columns, rows):
    """Every (column, row) cell of a block from (0, 0), row by row."""
    return [(column, row) for row in range(rows) for column in range(columns)]
