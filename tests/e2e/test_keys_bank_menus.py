"""The bank window's entry menu and its "Replace with..." chooser closed with
Escape once, twice or held: the bank window stays.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "bank window menus")
