"""The facts the code defines once, as the host glomper-replay says them (`--facts`): one JSON
object of numbers by their names in the code. The program is GLOMPER_REPLAY where the tests'
runner sets it, else the native build's of this tree."""

import json
import os
import subprocess

_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
_DEFAULT = os.path.join(_ROOT, "build", "native", "src", "headless", "glomper-replay")


def _ask():
    program = os.environ.get("GLOMPER_REPLAY") or _DEFAULT
    try:
        said = subprocess.run([program, "--facts"], capture_output=True, text=True, timeout=60,
                              check=True).stdout
    except (OSError, subprocess.SubprocessError) as error:
        raise LookupError(f"cannot ask {program} for the code's facts ({error}): build the "
                          "native preset, or set GLOMPER_REPLAY to a glomper-replay") from None
    return json.loads(said)


FACTS = _ask()


def take(*names):
    """The values of these facts, in order; a fact the code does not say is an error."""
    missing = [name for name in names if name not in FACTS]
    if missing:
        raise LookupError(f"glomper-replay --facts does not say {', '.join(missing)}")
    return [FACTS[name] for name in names]
