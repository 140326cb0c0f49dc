"""An SMTP server on loopback: mail_server.py FOLDER

Prints its port, knows no mailbox that begins with "nobody" in any case, and saves the messages it accepts as
1.eml, 2.eml and so on, each with its envelope beside it. Every address it refuses is added to
the file "refused", and every connection that it takes adds a line to the file "connections".
"""

import asyncio
import itertools
import pathlib
import sys

from aiosmtpd.smtp import SMTP

folder = pathlib.Path(sys.argv[1])
numbers = itertools.count(1)


class Mailbox:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.lower().startswith("nobody"):
            with open(folder / "refused", "a") as refused:
                refused.write(address + "\n")
            return "550 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        name = folder / str(next(numbers))
        name.with_suffix(".envelope").write_text(" ".join([envelope.mail_from, *envelope.rcpt_tos]))
        name.with_suffix(".part").write_bytes(envelope.content)
        name.with_suffix(".part").rename(name.with_suffix(".eml"))
        return "250 OK"


async def serve():
    loop = asyncio.get_running_loop()
    def connected():
        with open(folder / "connections", "a") as connections:
            connections.write("connection\n")
        return SMTP(Mailbox(), hostname="localhost")

    server = await loop.create_server(connected, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)


asyncio.run(serve())
