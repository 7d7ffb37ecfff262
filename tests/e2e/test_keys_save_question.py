"""File > Close of a changed new template asks whether to save it: Yes with
Return or space brings up the Save chooser at once, which the second press
does not answer (nothing is written over "Unknown - Untitled.syx");
Escape, Cancel, closes nothing more.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "save question")
