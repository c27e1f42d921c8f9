"""Binary PPM pictures: reading, cropping, scaling and comparing them."""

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

    def is_black(self):
        return not any(self.pixels)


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


def equal_fraction(a, b):
    """The share of pixels that two pictures of one size have alike."""
    assert (a.width, a.height) == (b.width, b.height)
    count = a.width * a.height
    same = sum(a.pixels[i : i + 3] == b.pixels[i : i + 3] for i in range(0, 3 * count, 3))
    return same / count


def tile_at(image, x, y):
    """The pixels of the 20 by 20 square whose top-left corner is (x, y)."""
    return image.crop(x, y, TILE, TILE).pixels


def differing_tiles(a, b, cells):
    """Those of the (column, row) cells in which two pictures differ."""
    return [(column, row) for column, row in cells
            if tile_at(a, TILE * column, TILE * row) != tile_at(b, TILE * column, TILE * row)]


def grid(columns, rows):
    """Every (column, row) cell of a block from (0, 0), row by row."""
    return [(column, row) for row in range(rows) for column in range(columns)]


def lit(image, x, y, width, height):
    """The positions of the pixels in a region that are not black."""
    found = set()
    for py in range(y, y + height):
        row = image.row(py)
        found.update((px, py) for px in range(x, x + width) if any(row[3 * px : 3 * px + 3]))
    return found
