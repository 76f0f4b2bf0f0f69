"""Where the content scripts read checked-in files and write what they make: into the repository, unless
make_all.py points them at another folder to compare their output with what is checked in."""
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
_output_root = REPO


def set_output_root(root):
    global _output_root
    _output_root = root


def source(*parts):
    """A checked-in file the scripts read (always the repository's own)."""
    return os.path.join(REPO, *parts)


def output(*parts):
    """A file the scripts write, with its folder created."""
    path = os.path.join(_output_root, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path
