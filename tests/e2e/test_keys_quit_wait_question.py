"""The quit wait window: Quit Without Waiting pressed with Return or space
once, twice (0.3 s and 0.8 s apart) or held, and the question about the
template the device sent during the wait comes up at once. It stays, no file
chooser opens and nothing is written.

A part of the key rule's table (key_rule.py)."""
from key_rule import run_part
from tessel_e2e import Session

with Session() as s:
    run_part(s, "quit wait question, Return and space")
