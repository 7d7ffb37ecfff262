"""Quit's question whether to save a changed template, with an upload to a
slow device under way, answered Cancel with Escape once, twice or held:
the editor stays, the file as it was, and the upload goes on to its end.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "quit save question, Escape")
