"""Receive Bank pressed with Return or space once, twice or held: the
receive starts and Cancel, which takes the keys, is not pressed.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "bank window receives")
