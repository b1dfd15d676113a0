"""A local SMTP server for the service library's tests.

Usage: smtpserver.py OUTDIR SECONDS. Listens on 127.0.0.1 on a free port, prints "PORT n",
stores every message as OUTDIR/msgN.env (sender, then one recipient a line),
OUTDIR/msgN.eml (the data as received), OUTDIR/msgN.hdr (the decoded headers) and the
folder OUTDIR/msgN holding the decoded text body as BODY and each attachment under its
file name; refuses recipients starting with "refuse" with 553 and "busy" with 421,
and stops after SECONDS or on SIGTERM.
"""
import email
import email.header
import email.policy
import os
import signal
import socket
import sys
import threading

from aiosmtpd.controller import Controller


class Handler:
    def __init__(self, outdir):
        self.outdir = outdir
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "553 5.1.3 Recipient refused"
        if address.startswith("busy"):
            return "421 4.3.2 Service not available"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.outdir, "msg%d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        message = email.message_from_bytes(envelope.original_content or envelope.content, policy=email.policy.default)
        with open(base + ".hdr", "w", encoding="utf-8") as f:
            for name, value in message.items():
                f.write("%s: %s\n" % (name, str(value)))
        os.makedirs(base)
        for part in message.walk():
            if part.is_multipart():
                continue
            name = part.get_filename() or "BODY"
            with open(os.path.join(base, os.path.basename(name)), "wb") as f:
                f.write(part.get_payload(decode=True) or b"")
        with open(base + ".env", "w") as f:
            f.write(envelope.mail_from + "\n")
            for r in envelope.rcpt_tos:
                f.write(r + "\n")
        return "250 Message accepted"


def main():
    outdir, seconds = sys.argv[1], float(sys.argv[2])
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = Controller(Handler(outdir), hostname="127.0.0.1", port=port)
    controller.start()
    done = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: done.set())
    print("PORT %d" % port, flush=True)
    done.wait(seconds)
    controller.stop()


if __name__ == "__main__":
    main()
