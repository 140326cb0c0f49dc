"""Prints, as JSON, what the standard parser makes of a message: read_mail.py FILE"""

import base64
import email
import email.policy
import json
import sys

with open(sys.argv[1], "rb") as file:
    message = email.message_from_bytes(file.read(), policy=email.policy.default)

defects = []
parts = []
for part in message.walk():
    if not part.is_multipart():
        content = base64.b64encode(part.get_payload(decode=True)).decode()
        parts.append({"name": part.get_filename() or part.get_content_type(), "content": content})
    defects += part.defects + [defect for value in part.values() for defect in value.defects]

headers = [f"{name}: {value}" for name, value in message.items()]
json.dump({"defects": list(map(repr, defects)), "headers": headers, "parts": parts}, sys.stdout)
