#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/.

The packets are laid out as the Camfrog client writes them (link/wire_codec.h):
"C6", a 4-byte little-endian total length, a 4-byte type word, then items of a
4-byte key, a 4-byte length and the data. Run it again after changing a seed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def packet(type_word, *items):
    body = b"".join(struct.pack("<II", key, len(data)) + data for key, data in items)
    return b"C6" + struct.pack("<II", 10 + len(body), type_word) + body


def i32(value):
    return struct.pack("<I", value & 0xFFFFFFFF)


def own_state(state, flags, nick):
    return packet(3, (0, i32(state)), (1, i32(flags)), (2, nick))


def text(type_word, data):
    return packet(type_word, (0, data))


def room_text(nick, data):
    return packet(8, (0, nick), (1, data))


def user_menu(type_word, nick, context, value):
    return packet(type_word, (0, nick), (1, i32(context)), (2, i32(value)))


def users_present(users):
    items = [(0, bytes([1])), (1, i32(len(users)))]
    for nick, flags, age, gift in users:
        items += [(0, nick), (1, i32(flags)), (2, bytes([age])), (3, i32(gift))]
    return packet(12, *items)


def user_gone(nick):
    return packet(12, (0, bytes([0])), (1, nick))


def send_text(data, label, visible):
    return packet(100, (0, data), (1, bytes([1 if visible else 0])), (2, label))


ROOM_SESSION = [
    packet(0, (0, b"camfrog_comm_extension_60")),
    own_state(1, 0, b""),
    own_state(2, 1 | 32 | 64, b"Me"),
    text(5, b"The Lounge"),
    users_present([(b"alice", 4 | 8, 25, 3), (b"Bob", 32 | 8, 40, 0), (b"carol", 1024 | 64, 19, 7)]),
    room_text(b"alice", b"hello \\bworld\\b :)"),
    text(7, b"my own line"),
    text(9, b"Bob was kicked by Me"),
    text(9, b"Private message from alice: hi"),
    text(10, b"alice"),
    packet(10),
    packet(11, (0, b"Welcome to the lounge")),
    packet(11, (ord("C"), b"")),
    packet(11, (0, b"")),
    user_menu(4, b"carol", 2, 0x1234),
    user_menu(15, b"carol", 2, 40805),
    user_gone(b"Bob"),
    text(5, b"../../etc"),
    own_state(0, 0, b""),
    packet(6),
]


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def chunked(data, size):
    """The receive-buffer input: records of a length byte and that many bytes."""
    out = bytearray()
    for i in range(0, len(data), size):
        piece = data[i : i + size]
        out += bytes([len(piece)]) + piece
    return bytes(out)


def main():
    stream = b"".join(ROOM_SESSION)
    # The receive buffer: whole packets, split packets, junk before a head,
    # a head below 10, a head larger than the buffer, a trailing "C".
    write("receive_buffer_fuzz", "session_large_reads", bytes([6]) + chunked(stream, 200))
    write("receive_buffer_fuzz", "session_small_reads", bytes([6]) + chunked(stream, 7))
    write("receive_buffer_fuzz", "junk_then_packet", bytes([3]) + chunked(b"xxC" + b"zzC6" + ROOM_SESSION[3], 50))
    write("receive_buffer_fuzz", "short_length", bytes([3]) + chunked(b"C6\x04\x00\x00\x00\x08\x00\x00\x00" + ROOM_SESSION[5], 40))
    write("receive_buffer_fuzz", "oversize", bytes([2]) + chunked(b"C6\xff\xff\x00\x00\x08\x00\x00\x00" + ROOM_SESSION[6], 30))
    write("receive_buffer_fuzz", "tiny_buffer", bytes([0]) + chunked(packet(2) + b"C6\x0b\x00\x00\x00" + b"C", 3))
    # One packet of each layout.
    for index, data in enumerate(ROOM_SESSION + [send_text(b"/kick Bob spam", b"Zorva", True)]):
        write("packet_decoder_fuzz", "packet_%02d_type_%d" % (index, data[6]), data)
    # The dispatch: the whole session, with and without the room log.
    write("inbound_dispatch_fuzz", "session_logged", bytes([1]) + stream)
    write("inbound_dispatch_fuzz", "session_hidden_rightclick", bytes([2 | 4]) + stream)
    write("inbound_dispatch_fuzz", "big_join", bytes([1]) + own_state(2, 1, b"Me") + text(5, b"Room")
          + users_present([(b"user%d" % i, i % 4096, i % 100, i) for i in range(60)])
          + b"".join(user_gone(b"USER%d" % i) for i in range(0, 60, 3)))
    # Profile files: a reason pack, hotkeys.ini, the odd corners of the format.
    write("profile_file_fuzz", "pack.zvk",
          b"\xef\xbb\xbf[R-0000]\r\nmenu=Spam\r\ntext=Please do not spam\r\n[A-0000]\r\nmenu=Rules\r\n"
          b"text=\"Read the rules\"\r\n[r-lower]\r\nmenu=ignored\r\n")
    write("profile_file_fuzz", "hotkeys.ini",
          b"[Block]\r\nactive=1\r\nplaysound=0\r\nsound=\r\naction=0\r\nhkey=Ctrl+Alt+B\r\nexecscript=0\r\n"
          b"[Script]\r\nactive=1\r\nhkey=Shift+Ctrl+Alt+Num 1\r\nexecscript=1\r\n[Bad]\r\nhkey=Ctrl+\r\n")
    write("profile_file_fuzz", "corners.ini",
          b"preamble line\n[One]\nkey = value \nKEY=second\n  [Two] \nempty=\nquoted=\"a b\"\n[one]\nkey=third\n=novalue\n\xef\xbb")
    # Formatting codes of the messages box.
    for index, line in enumerate([
        b"plain text with a link http://example.test/page and mail me@example.test",
        b"\\bbold\\b \\iitalic\\i \\uunder\\u \\cFF0000red\\c000000 \\k00FF00back",
        b"\\f\"Times New Roman\"font\\s14 size \\\\ double backslash :) ;-) :D",
        b"www.example.test ftp.example.test gopher://x telnet:y \\cZZ \\s \\f\"open",
        "unicode \u00e9\u4e2d \u201cquoted\u201d (paren) <angle>".encode(),
    ]):
        write("rich_text_fuzz", "line_%d" % index, line)
    # Plug-in requests: number picks by index (see the target), message to a zero byte.
    numbers = [100, 101, 102, 103, 105, 106, 108, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 666]
    def request(number, message):
        return bytes([numbers.index(number)]) + message + b"\0"
    write("plugin_requests_fuzz", "label_and_send", request(100, b"Clock") + request(101, b"hello") + request(102, b"quiet"))
    write("plugin_requests_fuzz", "relay", request(108, b"7~message for seven") + request(108, b"x~bad") + request(108, b"99999999999~big"))
    write("plugin_requests_fuzz", "notify", request(207, b"Title~Text~icon.png~5") + request(207, b"a~b~c~-1") + request(207, b"a~b"))
    write("plugin_requests_fuzz", "menu_and_script", request(208, b"40900=Say hi") + request(209, b"alice")
          + request(210, b"/tmp/x.zvs") + request(212, b"40900=Say hi") + request(211, b"Old plugin") + request(666, b"warn"))


if __name__ == "__main__":
    main()
