"""What the program's pictures show, told by the tiles of its own sprite atlas: where the
player is, which banner or attract screen is up. Tiles are compared by their sums (Tiles), so
the same judgements serve a captured picture and the pictures the driver watches."""

from images import TILE, Tiles, tile_sum

# The player's tile is its facing's base plus the mouth's frame 0 to 2.
FACINGS = {21: "left", 31: "right", 41: "up", 51: "down"}
TILE_WALL_TL, TILE_WALL_TR, TILE_WALL_BL, _, TILE_WALL_H, TILE_WALL_V = range(2, 8)


def banner(tops):
    """A banner's (x, y, tile) list: from x 140 on, each top tile at y 200 over the tile ten
    after it at y 220."""
    return [(140 + TILE * i, y, top + below) for i, top in enumerate(tops)
            for y, below in ((200, 0), (220, 10))]


PAUSED_BANNER = banner([61, 62, 63, 64, 65, 66])
GAME_OVER_BANNER = banner([61, 62, 67, 68, 69, 70])
# The title screen's pill and power pill. (Its ghost portraits stand half a tile off the
# grid of tiles that the driver sums.)
TITLE_TILES = [(120, 240, 11), (120, 280, 12)]
# The attract screens' wall border where no text can reach, whatever the font: its top row and
# its left column (the texts begin at x 100 and y 30, and may run over the rest).
ATTRACT_BORDER = ([(x, 0, TILE_WALL_H) for x in range(20, 380, TILE)]
                  + [(0, y, TILE_WALL_V) for y in range(20, 400, TILE)]
                  + [(0, 0, TILE_WALL_TL), (380, 0, TILE_WALL_TR), (0, 400, TILE_WALL_BL)])


class Frame(Tiles):
    """A picture the driver saw come up: after the tick count `before` (None when it was up
    before the first look) and by `seen`."""

    def __init__(self, before, seen, columns, rows, sums):
        super().__init__(columns, rows, sums)
        self.before = before
        self.seen = seen


def parse_watch(reply):
    """The frames of a driver's "watch" reply."""
    head, *entries = reply.split("|")
    columns, rows = (int(word) for word in head.split())
    frames = []
    for entry in entries:
        before, seen, *sums = entry.split()
        frames.append(Frame(None if int(before) < 0 else int(before), int(seen), columns, rows,
                            [int(word, 16) for word in sums]))
    return frames


class Atlas:
    """The sums of the atlas's tiles, numbered from 1 as the program numbers them."""

    def __init__(self, image):
        count = image.width // TILE * (image.height // TILE)
        self.sums = [None] + [tile_sum(image, TILE * (n % 10), TILE * (n // 10))
                              for n in range(count)]
        self.players = {self.sums[base + frame]: facing for base, facing in FACINGS.items()
                        for frame in range(3)}

    def shows(self, tiles, placed):
        """Whether the picture's Tiles have each (x, y, tile) of the list."""
        return all(tiles.at(x, y) == self.sums[tile] for x, y, tile in placed)

    def shows_any(self, tiles, placed):
        return any(tiles.at(x, y) == self.sums[tile] for x, y, tile in placed)

    def player(self, tiles):
        """The player's (column, row, facing) on the playfield, or None when it is not shown."""
        for row in range(20):
            for column in range(20):
                facing = self.players.get(tiles.at(TILE * column, TILE * row))
                if facing:
                    return column, row, facing
        return None

    def attract_screen(self, tiles):
        """"title", "scores" or None for any other picture."""
        if not self.shows(tiles, ATTRACT_BORDER):
            return None
        if self.shows(tiles, TITLE_TILES):
            return "title"
        return None if self.shows_any(tiles, TITLE_TILES) else "scores"
