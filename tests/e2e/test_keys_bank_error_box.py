"""The device stops taking a bank send: "Error sending bulk dump" closed with
Return, space or Escape once, twice or held. The bank window stays.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "bank window error box")
