#!/usr/bin/python3
"""A stand-in for speech-dispatcher where the real one cannot run: answers the SSIP commands
the client library sends and logs each message as the real server's log does
("Queueing message |...| with priority P"). Nothing is spoken.

    fake_speechd.py SOCKET LOG
"""
import os
import socketserver
import sys


class Session(socketserver.StreamRequestHandler):
    def reply(self, *lines):
        for i, line in enumerate(lines):
            separator = " " if i == len(lines) - 1 else "-"
            code, text = line.split(" ", 1)
            self.wfile.write(f"{code}{separator}{text}\r\n".encode())
        self.wfile.flush()

    def handle(self):
        priority = "text"
        while True:
            line = self.rfile.readline()
            if not line:
                return
            words = line.decode("utf-8", "replace").rstrip("\r\n").split(" ")
            command = words[0].upper()
            if command == "SPEAK":
                self.reply("230 OK RECEIVING DATA")
                text = []
                while True:
                    data = self.rfile.readline().decode("utf-8", "replace").rstrip("\r\n")
                    if data == ".":
                        break
                    text.append(data[1:] if data.startswith("..") else data)
                self.server.count += 1
                with open(self.server.log, "a", encoding="utf-8") as log:
                    log.write(f"Queueing message |{chr(10).join(text)}| with priority {priority}\n")
                self.reply(f"225 {self.server.count}", "225 OK MESSAGE QUEUED")
            elif command == "SET" and len(words) >= 4 and words[2].upper() == "PRIORITY":
                priority = words[3].lower()
                self.reply("202 OK PRIORITY SET")
            elif command == "QUIT":
                self.reply("231 HAPPY HACKING")
                return
            elif command in ("SET", "CANCEL", "STOP", "BLOCK", "HISTORY"):
                self.reply("200 OK")
            else:
                self.reply("300 ERR UNKNOWN COMMAND")


class Server(socketserver.ThreadingUnixStreamServer):
    daemon_threads = True


def main():
    socket_path, log = sys.argv[1], sys.argv[2]
    if os.path.exists(socket_path):
        os.unlink(socket_path)
    with Server(socket_path, Session) as server:
        server.log, server.count = log, 0
        server.serve_forever()


if __name__ == "__main__":
    main()
