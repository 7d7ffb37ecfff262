"""Cancel stops a bank send with Return, space or Escape once, twice or held:
the keys go to the list, where the second press starts nothing and closes
nothing. Return stops a send, and Tab then Return within the moment
presses the control Tab moved the keys to.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "bank window stops")
