"""Send Factory Bank pressed with Return or space once, twice (0.3 s and
0.8 s apart) or held, while reading the factory bank takes over a second:
the send starts and Cancel, which takes the keys once it has, is not
pressed.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "bank window factory bank")
