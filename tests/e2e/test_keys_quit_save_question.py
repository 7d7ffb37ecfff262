"""Quit's question whether to save a changed template, with an upload to a
slow device under way, answered Yes with Return or space once, twice or
held: the file is saved and the editor ends once the device has the whole
template; the second press does not press Quit Without Waiting.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "quit save question, Return and space")
