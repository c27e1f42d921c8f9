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


def differing_tiles(a, b, columns, rows):
    """The (column, row) of every 20 by 20 tile in which two pictures differ."""
    return [
        (column, row)
        for row in range(rows)
        for column in range(columns)
        if a.crop(TILE * column, TILE * row, TILE, TILE).pixels
        != b.crop(TILE * column, TILE * row, TILE, TILE).pixels
    ]
