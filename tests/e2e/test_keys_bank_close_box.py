"""A bank send runs and Alt+F4 says "this window cannot be closed yet": the
box closed with Return, space or Escape once, twice or held. The keys come
back to the window, where Cancel has them, and the send goes on.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "bank window close box")
