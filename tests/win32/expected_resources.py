"""What the resources of glomper.exe must hold, in the form the driver's "resources" dump gives."""

WS_POPUP = 0x80000000
WS_CHILD = 0x40000000
WS_VISIBLE = 0x10000000
WS_CAPTION = 0x00C00000
WS_BORDER = 0x00800000
WS_SYSMENU = 0x00080000
WS_GROUP = 0x00020000
WS_TABSTOP = 0x00010000
DS_SYSMODAL = 0x02
DS_3DLOOK = 0x04
DS_SETFONT = 0x40
DS_MODALFRAME = 0x80
DS_NOIDLEMSG = 0x100
DS_CENTER = 0x800
BS_DEFPUSHBUTTON = 0x1
ES_AUTOHSCROLL = 0x80
SS_LEFT = 0x0
SS_CENTER = 0x1
SS_ICON = 0x3

RT_BITMAP, RT_ICON, RT_MENU, RT_DIALOG = 2, 3, 4, 5
RT_ACCELERATOR, RT_GROUP_ICON, RT_VERSION = 9, 14, 16
ENGLISH_UK = 0x0809

CHILD = WS_CHILD | WS_VISIBLE
CENTRED_TEXT = CHILD | WS_GROUP | SS_CENTER
DEFAULT_BUTTON = CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON


def dialog(style, rect, caption, controls):
    return {
        "style": style,
        "exStyle": 0,
        "rect": rect,
        "menu": "",
        "class": "",
        "caption": caption,
        "fontSize": 8,
        "font": "MS Sans Serif",
        "controls": [
            {"rect": place, "id": id, "class": kind, "text": text, "style": bits, "exStyle": 0}
            for kind, id, text, place, bits in controls
        ],
    }


def item(text, id):
    return {"text": text, "id": id, "state": 0}


EXPECTED_RESOURCES = {
    # Every resource, each in English (United Kingdom); the icon's one image is ordinal 1.
    "resources": [
        [RT_BITMAP, "SPRITEIMAGES", ENGLISH_UK],
        [RT_ICON, 1, ENGLISH_UK],
        [RT_MENU, "IDR_MENU1", ENGLISH_UK],
        [RT_DIALOG, "IDD_ABOUT", ENGLISH_UK],
        [RT_DIALOG, "IDD_HIGHSCORE", ENGLISH_UK],
        [RT_ACCELERATOR, 100, ENGLISH_UK],
        [RT_GROUP_ICON, "MAINICON", ENGLISH_UK],
        [RT_VERSION, 1, ENGLISH_UK],
    ],
    "menu": [
        {
            "text": "&File",
            "items": [
                item("New Game", 200),
                item("&Pause Game", 210),
                {"separator": True},
                item("Exit", 999),
            ],
        },
        {"text": "&Help", "items": [item("&Version", 515), item("&About", 520)]},
    ],
    # Q as a virtual key (FVIRTKEY 0x01) with Control (FCONTROL 0x08), nothing else.
    "accelerators": [{"flags": 0x09, "key": ord("Q"), "command": 999}],
    "dialogs": {
        "IDD_ABOUT": dialog(
            WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK
            | DS_SYSMODAL | DS_CENTER,
            [0, 0, 208, 130],
            "About Glomper",
            [
                ("Button", 1, "&Okay", [79, 113, 50, 14], DEFAULT_BUTTON),
                ("Static", -1, "MAINICON", [15, 5, 21, 20], CHILD | SS_ICON),
                ("Static", -1, "Glomper For Windows Version 1.00", [50, 10, 129, 18],
                 CENTRED_TEXT),
                (
                    "Static",
                    -1,
                    "Written by the Glomper developers and given away free: "
                    "copy it and share it as you like.",
                    [10, 33, 188, 25],
                    CENTRED_TEXT,
                ),
                (
                    "Static",
                    -1,
                    "Comments and suggestions are always welcome: "
                    "please send them to us by e-mail.",
                    [10, 64, 188, 21],
                    CENTRED_TEXT,
                ),
                ("Static", -1, "glomper@example.org", [10, 91, 188, 10], CENTRED_TEXT),
            ],
        ),
        "IDD_HIGHSCORE": dialog(
            0x90C809C2,
            [0, 0, 166, 60],
            "New Highscore",
            [
                ("Button", 1, "OK", [58, 41, 50, 14], DEFAULT_BUTTON),
                ("Edit", 1000, "", [8, 20, 150, 12],
                 CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
                ("Static", -1, "Please enter your name.", [8, 7, 150, 11],
                 CHILD | WS_GROUP | SS_LEFT),
            ],
        ),
    },
    "bitmap": {"width": 200, "height": 160, "bits": 8, "compression": 1},  # BI_RLE8
    "icon": [{"width": 32, "height": 32, "colors": 16}],
    "version": {
        "fileVersion": [1, 0, 0, 0],
        "productVersion": [1, 0, 0, 0],
        "flagsMask": 0x3F,
        "flags": 0,
        "os": 0x40004,  # VOS_NT_WINDOWS32
        "type": 1,  # VFT_APP
        "subtype": 0,
        "translation": [[0x409, 1200]],  # U.S. English, Unicode
        "strings": {
            "CompanyName": "The Glomper developers",
            "FileDescription": "Glomper, a maze chase game",
            "FileVersion": "1, 0, 0, 0",
            "InternalName": "Glomper",
            "LegalCopyright": "Given away free by the Glomper developers",
            "OriginalFilename": "glomper.exe",
            "ProductName": "Glomper",
            "ProductVersion": "1, 0, 0, 0",
        },
    },
}
