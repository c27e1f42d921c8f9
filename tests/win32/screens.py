"""What the program's pictures show, told by the tiles of its own sprite atlas: where the
player is, which banner or attract screen is up, and the text that stays put over the stars."""

from images import TILE, lit, tile_at

# The player's tile is its facing's base plus the mouth's frame 0 to 2.
FACINGS = {21: "left", 31: "right", 41: "up", 51: "down"}


def banner(tops):
    """A banner's (x, y, tile) list: from x 140 on, each top tile at y 200 over the tile ten
    after it at y 220."""
    return [(140 + TILE * i, y, top + below) for i, top in enumerate(tops)
            for y, below in ((200, 0), (220, 10))]


PAUSED_BANNER = banner([61, 62, 63, 64, 65, 66])
GAME_OVER_BANNER = banner([61, 62, 67, 68, 69, 70])
# The title screen's three ghost portraits, pill and power pill.
TITLE_TILES = [(110, 60, 24), (130, 60, 25), (110, 80, 34), (130, 80, 35),
               (110, 120, 26), (130, 120, 27), (110, 140, 36), (130, 140, 37),
               (110, 180, 28), (130, 180, 29), (110, 200, 38), (130, 200, 39),
               (120, 240, 11), (120, 280, 12)]
# Regions (x, y, width, height) of the high-score screen: the heading, and the table of ten
# rows of a score from x 100 and a name from x 200.
HEADING = (130, 30, 250, 20)
TABLE = (100, 75, 280, 250)
ROW_HEIGHT = 25
# More lit pixels than all the stars together could make.
TEXT_PIXELS = 40


class Atlas:
    """The tiles of the atlas picture, numbered from 1 as the program numbers them."""

    def __init__(self, image):
        self.tiles = [None] + [tile_at(image, TILE * (n % 10), TILE * (n // 10))
                               for n in range(image.width // TILE * (image.height // TILE))]
        self.players = {self.tiles[base + frame]: facing for base, facing in FACINGS.items()
                        for frame in range(3)}

    def shows(self, image, placed):
        """Whether the picture has each (x, y, tile) of the list."""
        return all(tile_at(image, x, y) == self.tiles[tile] for x, y, tile in placed)

    def shows_any(self, image, placed):
        return any(tile_at(image, x, y) == self.tiles[tile] for x, y, tile in placed)

    def player(self, image):
        """The player's (column, row, facing) on the playfield, or None when it is not shown."""
        for row in range(20):
            for column in range(20):
                facing = self.players.get(tile_at(image, TILE * column, TILE * row))
                if facing:
                    return column, row, facing
        return None

    def attract_screen(self, image):
        """"title", "scores" or None for any other picture."""
        if self.shows(image, TITLE_TILES):
            return "title"
        if not self.shows_any(image, TITLE_TILES) and len(lit(image, *HEADING)) > TEXT_PIXELS:
            return "scores"
        return None


def steady_text(images):
    """The pixels lit in every one of several pictures taken some ticks apart: the text and
    the tiles, without the stars, which move on every tick."""
    return set.intersection(*(lit(image, 0, 0, image.width, image.height) for image in images))


def within(pixels, x, y, width, height):
    """Those of the (x, y) positions that lie in the region."""
    return {(px, py) for px, py in pixels if x <= px < x + width and y <= py < y + height}


def table_row(i):
    """The regions of row i of the high-score table: the whole row, its score and its name."""
    x, y, width, _ = TABLE
    top = y + ROW_HEIGHT * i
    return ((x, top, width, ROW_HEIGHT), (x, top, 100, ROW_HEIGHT),
            (x + 100, top, width - 100, ROW_HEIGHT))
