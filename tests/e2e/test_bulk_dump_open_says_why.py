"""The bank window's Open... names why a bank file does not open: one cut
short names the entry the file ends inside, a damaged entry is named by its
number (the last of a full-length file, one that lost its start), a message
of the maker's that is no template between two dumps by the entry it
follows, a file that holds no template says what it holds, and a named pipe
chosen in its place says what it is. The list keeps the bank it had, and
the window answers. (test_bulk_dump_open_names_the_damaged_entry: damaged
headers and a dump too many.)"""
import os

from tessel_e2e import Session

LENGTH = 4112
MAKERS_OTHER = bytes([0xF0, 0x00, 0x3E, 0x71, 0x10, 0x20, 0x30, 0xF7])


def entry(number):
    """Where entry number (1-based) starts in a bank of whole entries."""
    return (number - 1) * LENGTH


with Session() as s:
    def cut(data):
        del data[100000:]

    def last(data):
        # Full length, the last entry's end byte replaced.
        data[-1] = 0x00

    def headless(data):
        # The 11th entry lost its first 5 bytes, start byte and all.
        del data[entry(11):entry(11) + 5]

    def makers_other_after_6(data):
        data[entry(7):entry(7)] = MAKERS_OTHER

    def no_template(data):
        data[:] = b"a list of kits\n"

    pipe = s.path("pipe.blk")
    os.mkfifo(pipe)
    cases = [
        (s.write_bank("cut", cut), "The file ends inside entry 25 of the 33 entries of a bank."),
        (s.write_bank("last", last), "Entry 33 in it is not a valid template."),
        (s.write_bank("headless", headless), "Entry 11 in it is not a valid template."),
        (s.write_bank("makers", makers_other_after_6),
         "After entry 6 the file holds a message of the Tessel's maker that is no template."),
        (s.write_bank("kits", no_template), "The file holds no template: it holds no System Exclusive message."),
        (pipe, "The system reported: Is a named pipe."),
    ]

    s.open_refused_banks(cases)
