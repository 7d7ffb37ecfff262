"""The problem report's Send pressed with Return, keypad Enter or space once,
twice or held while the mail host drops every connection: the report fails
at once and Send is on again, but the second press does not send it again.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "problem report")
