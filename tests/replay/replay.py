"""Runs glomper-replay on a script in a folder of its own and reads its dumps."""

import json
import os
import shutil
import signal
import subprocess
import tempfile



def media_names(res_dir):
    """The media files that ship beside the program, as res/media.txt lists them."""
    with open(os.path.join(res_dir, "media.txt")) as listing:
        return [line.strip() for line in listing if line.strip() and not line.startswith("#")]


class Run:
    def __init__(self, returncode, stdout, stderr, folder):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr
        self.folder = folder

    @property
    def dumps(self):
        return [json.loads(line) for line in self.stdout.splitlines() if line.strip()]


def prepare(folder=None, media_from=None):
    """A folder to run in (a new one unless given), with the media copied in if asked."""
    folder = folder or tempfile.mkdtemp(prefix="glomper-replay-")
    if media_from:
        for name in media_names(media_from):
            source = os.path.join(media_from, name)
            if os.path.exists(source):
                shutil.copy(source, folder)
    return folder


def run(program, script, folder=None, media_from=None, command_prefix=(), timeout=1800,
        program_arguments=()):
    """Runs `script` (text) with the folder as current directory; media copied in if asked."""
    folder = prepare(folder, media_from)
    # In a process group of its own, so that a run that never ends goes whole, Wine's too.
    with subprocess.Popen(list(command_prefix) + [os.path.abspath(program), *program_arguments],
                          cwd=folder,
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          start_new_session=True) as process:
        try:
            out, err = process.communicate(script.encode("latin-1"), timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            raise
    stdout = out.decode("latin-1").replace("\r\n", "\n")
    stderr = err.decode("latin-1").replace("\r\n", "\n")
    return Run(process.returncode, stdout, stderr, folder)
