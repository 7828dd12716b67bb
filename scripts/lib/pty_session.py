#!/usr/bin/env python3
"""Runs a command in a terminal of its own, as a user at a terminal would, and answers
sudo's password prompt with the password in a file. Everything the command writes goes
to a log; the exit code is the command's. Afterwards a short summary is added to the
log: how many times the password was asked, and how many lines the command wrote
before it was first asked.

    pty_session.py PASSWORD_FILE LOG -- COMMAND...
"""
import os
import pty
import re
import sys

PROMPT = re.compile(rb"\[sudo\] password for [^:]*: ?$")


def main() -> int:
    password_file, log_path = sys.argv[1], sys.argv[2]
    command = sys.argv[sys.argv.index("--") + 1:]
    with open(password_file, "rb") as f:
        password = f.read().strip()
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    prompts = 0
    lines_before_prompt = None
    pending = b""
    written = b""
    with open(log_path, "ab") as log:
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:  # the terminal closed with the command's end
                break
            if not chunk:
                break
            log.write(chunk)
            log.flush()
            written += chunk
            pending = (pending + chunk)[-200:]
            if PROMPT.search(pending):
                prompts += 1
                if lines_before_prompt is None:
                    lines_before_prompt = written.count(b"\n")
                os.write(fd, password + b"\n")
                pending = b""
        _, status = os.waitpid(pid, 0)
        code = os.waitstatus_to_exitcode(status)
        lines = written.count(b"\n")
        log.write(
            f"\n[pty_session] exit code {code}; password asked {prompts} times; "
            f"lines before the first prompt: {lines_before_prompt}; "
            f"lines in all: {lines}\n".encode())
    return code if code >= 0 else 128 - code


if __name__ == "__main__":
    sys.exit(main())
