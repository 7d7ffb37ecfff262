"""A bank file whose 6th dump is damaged where its header begins (a bit
error in the maker's ID, a real-time byte right after its F0, its F0 lost)
does not open in the bank window, even with a 34th dump after the bank that
would make up the count: Open... names entry 6, and the list keeps the bank
it had rather than one with entries 7 to 34 moved up. A bank with a dump
after its 33rd does not open either, and says so."""
from tessel_e2e import Session

LENGTH = 4112
SIXTH = 5 * LENGTH

with Session() as s:
    extra = bytes(s.make_bank("Extra", 1))

    def bit_error_and_a_34th(data):
        data[SIXTH + 2] ^= 0x01
        data += extra

    def real_time_byte(data):
        data.insert(SIXTH + 1, 0xF8)

    def start_lost_and_a_34th(data):
        del data[SIXTH]
        data += extra

    def a_34th(data):
        data += extra

    cases = [
        (s.write_bank("bit", bit_error_and_a_34th), "Entry 6 in it is not a valid template."),
        (s.write_bank("clock", real_time_byte), "Entry 6 in it is not a valid template."),
        (s.write_bank("start", start_lost_and_a_34th), "Entry 6 in it is not a valid template."),
        (s.write_bank("more", a_34th), "The file holds more than the 33 entries of a bank."),
    ]

    s.open_refused_banks(cases)
