"""The quit wait window: Escape (Quit Without Waiting) pressed once, twice
(0.3 s and 0.8 s apart) or held, and the question about the template the
device sent comes up at once. It stays: the second Escape does not cancel
the quit.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "quit wait question, Escape")
